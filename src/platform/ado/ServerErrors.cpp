/*
 * Turns a server's native message number into the Error entry the ADO layer reports, using a fixed
 * table that pairs each native number with an ADO number and a SQL state. The other helpers build
 * fixed entries for a terminated statement, a lost link and a timeout; connectionLost goes through
 * serverError and the same table.
 */
#include "platform/ado/ServerErrors.h"

#include "platform/ado/ErrorNumbers.h"

namespace vta::ado {

namespace {

struct NativeMapping {
    int nativeError;
    qint32 number;
    const char *sqlState;
};

// Scanned in order and the first match wins; several natives share one result, so SyntaxError and
// UnclosedQuote both give CommandText with state 42000.
constexpr NativeMapping kMappings[] = {
    {native::ConnectionLost, errnum::Unspecified, "08S01"},
    {native::ServerNotFound, errnum::Unspecified, "08001"},
    {native::SyntaxError, errnum::CommandText, "42000"},
    {native::UnclosedQuote, errnum::CommandText, "42000"},
    {native::WrongArgumentCount, errnum::CommandText, "42000"},
    {native::UnknownFunction, errnum::CommandText, "42000"},
    {native::AmbiguousColumn, errnum::CommandText, "42000"},
    {native::ConversionFailed, errnum::CommandText, "22018"},
    {native::DateConversionFailed, errnum::CommandText, "22007"},
    {native::DropMissingDatabase, errnum::CommandText, "42000"},
    {native::DatabaseFull, errnum::Unspecified, "HY000"},
    {native::ReadOnlyDatabase, errnum::Unspecified, "HY000"},
    {native::InvalidColumn, errnum::CommandText, "42S22"},
    {native::InvalidObject, errnum::NoSuchTable, "42S02"},
    {native::NullNotAllowed, errnum::IntegrityViolation, "23000"},
    {native::InvalidLength, errnum::CommandText, "42000"},
    {native::ConstraintConflict, errnum::IntegrityViolation, "23000"},
    {native::LockTimeout, adoerr::Timeout, "HYT00"},
    {native::DatabaseExists, errnum::CommandText, "42000"},
    {native::DuplicateKey, errnum::IntegrityViolation, "23000"},
    {native::ObjectExists, errnum::CommandText, "42S01"},
    {native::CommitWithoutBegin, errnum::CommandText, "25000"},
    {native::RollbackWithoutBegin, errnum::CommandText, "25000"},
    {native::CannotOpenDatabase, errnum::Unspecified, "42000"},
    {native::Truncation, adoerr::DataOverflow, "22001"},
    {native::LoginFailed, errnum::Unspecified, "28000"},
};

} // namespace

Error serverError(int nativeError, const QString &description, const QString &source) {
    for (const auto &m : kMappings) {
        if (m.nativeError == nativeError)
            return Error(m.number, nativeError, QString::fromLatin1(m.sqlState), description, source);
    }
    // A native number missing from the table keeps its native value and description, under
    // Unspecified and HY000.
    return Error(errnum::Unspecified, nativeError, QStringLiteral("HY000"), description, source);
}

Error statementTerminated(const Error &cause) {
    // Keeps the cause's ADO number and source, so both entries carry one ADO number, but replaces
    // its native number, state and text.
    return Error(cause.Number(), native::StatementTerminated, QStringLiteral("01000"),
                 QStringLiteral("The statement has been terminated."), cause.Source());
}

Error connectionLost(const QString &source) {
    return serverError(native::ConnectionLost,
                       QStringLiteral("General network error. Check your network documentation."), source);
}

Error commandTimeout(const QString &source) {
    // Built directly with native number 0 rather than through the table, with the same ADO number
    // and HYT00 state the table gives LockTimeout.
    return Error(adoerr::Timeout, 0, QStringLiteral("HYT00"), QStringLiteral("Query timeout expired"),
                 source);
}

} // namespace vta::ado
