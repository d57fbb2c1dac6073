#pragma once

// What an operator does in the technicians window, as one step of a walk: a value that
// the walk can print, replay and drop while shrinking.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vta::test::walk {

struct Action {
    enum class Kind {
        LoadCode,            // type `text` over the code and press Enter
        NewCode,             // "NUEVO", then Enter on the code proposed
        TypeField,           // type `text` over field `field`; Enter when `yes`
        TypeSupplier,        // type `text` into the supplier box and press Enter
        ChoosePhoto,         // "Buscar" and the file of `photo`; Paste: "PEGAR"
        Save,                // F3, or "GRABAR" with the mouse
        Delete,              // F4, or "BORRAR" with the mouse; answer Yes when `yes`
        LookUp,              // F5 or a right click on field `field`, then search `text` (empty: Escape)
        Cancel,              // Escape, or "CANCELAR" with the mouse
        OtherWorkstation,    // a second workstation saves the technician on screen
        LoadWithReadFailure, // LoadCode while the server refuses the `field`th statement (1..3)
        CloseWindow,         // the title bar's close; the question answered with `answer`
    };
    enum class Photo { Good, TextAsJpg, EmptyPng, Huge, Paste };

    Kind kind = Kind::Save;
    QString text;
    int field = 0;
    Photo photo = Photo::Good;
    bool byKey = true;
    bool yes = false;
    int answer = 0; // CloseWindow: answer::Yes (save), answer::No (discard), answer::Cancel
    int id = 0;     // the step's number in the walk it was made for: names its values and files
};

// One line an operator would understand: "F3 (Grabar)", "type «N3Z» into Nombre, Enter".
QString describe(const Action &action);

// The same step done the plain way, when there is one: a code loaded while the server
// answers. A shrunk walk tries it, to print the simplest walk that fails.
std::optional<Action> plainer(const Action &action);

// `steps` actions drawn from `seed`, the same list for the same seed.
std::vector<Action> randomWalk(quint64 seed, int steps);

// The field names of txtfields as the walk prints them.
QString fieldName(int field);

} // namespace vta::test::walk
