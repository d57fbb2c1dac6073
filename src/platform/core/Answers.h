#pragma once

#include <QString>

namespace vta {

// Answers an operator gives, as the message box returns them.
namespace answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace answer

// How the error logs spell an answer: "Reintentar", "Ignorar", "Abortar", "Cancelar",
// "Sí", "No"; empty for OK and anything else.
QString answerLogText(int answer);

} // namespace vta
