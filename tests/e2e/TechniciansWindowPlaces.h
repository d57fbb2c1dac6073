#pragma once

#include <QPoint>
#include <QRect>

// Where an operator clicks on the technicians window, in the window's coordinates, at the
// size it opens with. The toolbar keeps to the window's top left corner and the photo
// area's buttons to its bottom right corner, so these follow the window's size. A click
// that misses shows at once: the dialog or the saved row the test waits for never comes.
namespace places {

// The toolbar's "Grabar" (second button).
inline QPoint grabar(const QRect &) {
    return {88, 28};
}
// "Buscar" and "PEGAR" under the photo.
inline QPoint buscarFoto(const QRect &window) {
    return {window.width() - 231, window.height() - 85};
}
inline QPoint pegarFoto(const QRect &window) {
    return {window.width() - 67, window.height() - 85};
}

} // namespace places
