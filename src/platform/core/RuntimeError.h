#pragma once

#include <QString>

#include <exception>
#include <string>

namespace vta {

// A run-time error as the program's routines trap it: a number, a description and the
// name of what raised it. Numbers are 32-bit and signed, so provider errors such as
// 0x80040E14 keep the value the rest of the suite compares against.
class RuntimeError : public std::exception {
public:
    RuntimeError(qint32 number, QString description, QString source = {});

    qint32 number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &source() const noexcept { return m_source; }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    qint32 m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// Error numbers that callers test for. Provider numbers are HRESULTs stored as signed.
namespace errnum {
constexpr qint32 hresult(quint32 value) {
    return static_cast<qint32>(value);
}

constexpr qint32 InvalidProcedureCall = 5;
constexpr qint32 Overflow = 6;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 FileNotFound = 53;
constexpr qint32 PathAccess = 75; // the file or folder cannot be written
constexpr qint32 InvalidUseOfNull = 94;
constexpr qint32 UnknownMember = 438;  // the object has no such property or method
constexpr qint32 WrongArguments = 450; // wrong number of arguments or invalid property assignment
constexpr qint32 InvalidPicture = 481;
constexpr qint32 ObjectClosed = 3704;        // operation not allowed on a closed object
constexpr qint32 ObjectOpen = 3705;          // operation not allowed on an open object
constexpr qint32 NoConnection = 3709;        // connection closed or invalid for this operation
constexpr qint32 OperationNotAllowed = 3219; // e.g. closing a recordset with a pending edit
constexpr qint32 ItemNotFound = 3265;        // no field of that name or index
constexpr qint32 Unspecified = hresult(0x80004005);
constexpr qint32 CommandText = hresult(0x80040E14);
constexpr qint32 IntegrityViolation = hresult(0x80040E2F);
constexpr qint32 NoSuchTable = hresult(0x80040E37);
} // namespace errnum

} // namespace vta
