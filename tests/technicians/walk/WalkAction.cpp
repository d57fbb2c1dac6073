/*
 * Draws operator steps from a seeded generator, describes each one in a line, and offers a plainer
 * form of a step for shrinking. randomWalk() numbers steps from 1, and drawAction() picks a kind
 * by a weighted roll and fills only the members that kind uses. typedValue() gives field text
 * marked with the step number, and closing() builds a CloseWindow step. The same seed replays the
 * same draws in the same order, so adding, removing or reordering any draw call changes every walk
 * drawn from a seed.
 */
#include "WalkAction.h"

#include "platform/core/Answers.h"

#include <QRandomGenerator>
#include <QStringList>

namespace vta::test::walk {

namespace {

// Codes the walk loads: technicians with a photo (1, 2, 4), with a thumbnail only (3),
// with a supplier (3, 7, 12), one deleted (28), free codes, letters and the last
// four-character code.
const QStringList kCodes = {"1", "2", "3", "4", "5", "7", "12", "28", "31", "40", "ab", "9999"};
// Technicians with a supplier: a read refused while loading them must not erase it.
const QStringList kSuppliersCodes = {"3", "7", "12"};

QString photoName(Action::Photo photo) {
    switch (photo) {
    case Action::Photo::Good:
        return QStringLiteral("a good photo");
    case Action::Photo::TextAsJpg:
        return QStringLiteral("a text file renamed .jpg");
    case Action::Photo::EmptyPng:
        return QStringLiteral("an empty .png");
    case Action::Photo::Huge:
        return QStringLiteral("a 20000x20000 PNG");
    case Action::Photo::Paste:
        return QStringLiteral("a pasted picture");
    }
    return {};
}

QString answerName(int answer) {
    if (answer == vta::answer::Yes)
        return QStringLiteral("Yes (save)");
    if (answer == vta::answer::No)
        return QStringLiteral("No (discard)");
    // Any answer that is neither Yes nor No reads as Cancel.
    return QStringLiteral("Cancel");
}

class Draw {
public:
    explicit Draw(quint64 seed)
        : m_random(seed) {}
    // Returns a value in 0..n-1, so n must be positive and of() must be given a non-empty list.
    int below(int n) { return int(m_random.bounded(n)); }
    // chance(60) is true for 60 of the 100 values below() can return.
    bool chance(int percent) { return below(100) < percent; }
    QString of(const QStringList &list) { return list[below(int(list.size()))]; }

private:
    QRandomGenerator m_random;
};

// A value for field `field` typed at step `id`: text fields get a mark no other step
// types ("N12Z"), so that a value stored on the wrong technician is found by its mark.
QString typedValue(Draw &draw, int field, int id) {
    const auto mark = [id](const char *letter) {
        // For id 12 and letter "N" this gives "N12Z".
        return QString::fromLatin1(letter) + QString::number(id) + 'Z';
    };
    switch (field) {
    // Field 0 takes one of the loaded codes rather than a mark, and the default branch serves
    // field 9 and above with user names, an empty name among them.
    case 0:
        return draw.of(kCodes);
    case 1:
        return draw.chance(15) ? QString() : mark("N");
    case 2:
        return draw.chance(15) ? QString() : mark("C");
    case 3:
        return mark("D");
    case 4:
        return mark("L");
    case 5:
        // "" clears the province, and "99" is one more value to try there.
        return draw.of({"21", "8", "99", ""});
    case 6:
        return mark("T");
    case 7:
        return draw.of({"1200", "75"});
    default:
        return draw.of({"mgarcia", "operador", "nadie", "contable", ""});
    }
}

Action closing(Draw &draw, int id);

Action drawAction(Draw &draw, int id) {
    Action action;
    action.id = id;
    // byKey is drawn for every step, even kinds that ignore it, so each step uses the generator
    // the same way before the roll.
    action.byKey = draw.chance(60);
    // Weights: what an operator does most is type, load and save.
    const int roll = draw.below(100);
    using K = Action::Kind;
    // The rolls split 100 as LoadCode 16, NewCode 4, TypeField 24, TypeSupplier 3, ChoosePhoto 9,
    // Save 15, Delete 7, LookUp 5, Cancel 5, OtherWorkstation 7, LoadWithReadFailure 4 and
    // CloseWindow 1.
    if (roll < 16) {
        action.kind = K::LoadCode;
        action.text = draw.of(kCodes);
    } else if (roll < 20) {
        action.kind = K::NewCode;
    } else if (roll < 44) {
        action.kind = K::TypeField;
        // Fields 1 and 2 are listed twice, so Nombre and Cargo come up twice as often. Field 8,
        // the photo path, is never typed.
        const int fields[] = {0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 9};
        action.field = fields[draw.below(int(std::size(fields)))];
        action.text = typedValue(draw, action.field, id);
        // The chance is drawn only when the field is not 0, and only after typedValue() has drawn,
        // so this order is part of the seed's sequence.
        action.yes = action.field != 0 && draw.chance(60); // a code typed in place is not entered
    } else if (roll < 47) {
        action.kind = K::TypeSupplier;
        action.text = draw.of({"P0001", "P0004", "P9999", ""});
    } else if (roll < 56) {
        action.kind = K::ChoosePhoto;
        const int photo = draw.below(100);
        // Of 100 rolls, Good takes 40, TextAsJpg 20, EmptyPng 18, Huge 4 and Paste 18.
        action.photo = photo < 40   ? Action::Photo::Good
                       : photo < 60 ? Action::Photo::TextAsJpg
                       : photo < 78 ? Action::Photo::EmptyPng
                       : photo < 82 ? Action::Photo::Huge
                                    : Action::Photo::Paste;
    } else if (roll < 71) {
        action.kind = K::Save;
    } else if (roll < 78) {
        action.kind = K::Delete;
        action.yes = draw.chance(70);
    } else if (roll < 83) {
        action.kind = K::LookUp;
        // The code field is searched 70% of the time and Provincia 30%. Each field draws its own
        // search texts, and "" means Escape.
        action.field = draw.chance(70) ? 0 : 5;
        action.text = action.field == 0 ? draw.of({"rodr", "gar", "rom", ""}) : draw.of({"chub", "mend", ""});
    } else if (roll < 88) {
        action.kind = K::Cancel;
    } else if (roll < 95) {
        action.kind = K::OtherWorkstation;
    } else if (roll < 99) {
        action.kind = K::LoadWithReadFailure;
        action.text = draw.of(kSuppliersCodes);
        // This gives 1, 2 or 3: which statement of the load the server refuses.
        action.field = 1 + draw.below(3);
    } else {
        // The step is rebuilt from scratch, so the byKey drawn above is dropped and the step
        // carries Action's default.
        action = closing(draw, id);
    }
    return action;
}

Action closing(Draw &draw, int id) {
    Action action;
    action.id = id;
    action.kind = Action::Kind::CloseWindow;
    // Yes, No and Cancel each get one third of the draws.
    const int pick = draw.below(3);
    action.answer = pick == 0 ? vta::answer::Yes : pick == 1 ? vta::answer::No : vta::answer::Cancel;
    return action;
}

} // namespace

QString fieldName(int field) {
    static const QStringList names = {"the code",       "Nombre",    "Cargo",    "Domicilio",
                                      "Localidad",      "Provincia", "Telefono", "CostoHora",
                                      "the photo path", "Usuario",   "Sistema"};
    // An index outside the list reads as, for example, "field 12".
    return names.value(field, QStringLiteral("field %1").arg(field));
}

QString describe(const Action &action) {
    using K = Action::Kind;
    switch (action.kind) {
    case K::LoadCode:
        return QStringLiteral("type code \"%1\" and Enter").arg(action.text);
    case K::NewCode:
        return action.byKey ? QStringLiteral("F2 (Nuevo), Enter on the code proposed")
                            : QStringLiteral("click NUEVO, Enter on the code proposed");
    case K::TypeField:
        return QStringLiteral("type \"%1\" into %2%3")
            .arg(action.text, fieldName(action.field),
                 action.yes ? QStringLiteral(", Enter") : QStringLiteral(" (no Enter)"));
    case K::TypeSupplier:
        return QStringLiteral("type supplier \"%1\" and Enter").arg(action.text);
    case K::ChoosePhoto:
        return action.photo == Action::Photo::Paste
                   ? QStringLiteral("copy a picture and click PEGAR")
                   : QStringLiteral("click Buscar and choose %1").arg(photoName(action.photo));
    case K::Save:
        return action.byKey ? QStringLiteral("F3 (Grabar)") : QStringLiteral("click GRABAR");
    case K::Delete:
        return QStringLiteral("%1, answer %2")
            .arg(action.byKey ? QStringLiteral("F4 (Borrar)") : QStringLiteral("click BORRAR"),
                 action.yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    case K::LookUp:
        return QStringLiteral("%1 on %2, then %3")
            .arg(action.byKey ? QStringLiteral("F5") : QStringLiteral("right click"), fieldName(action.field),
                 action.text.isEmpty() ? QStringLiteral("Escape in the list")
                                       : QStringLiteral("search \"%1\" and Enter").arg(action.text));
    case K::Cancel:
        return action.byKey ? QStringLiteral("Escape (Cancelar)") : QStringLiteral("click CANCELAR");
    case K::OtherWorkstation:
        return QStringLiteral("another workstation saves the technician on screen");
    case K::LoadWithReadFailure:
        return QStringLiteral("type code \"%1\" and Enter while the server refuses statement %2 of the load")
            .arg(action.text)
            .arg(action.field);
    case K::CloseWindow:
        return QStringLiteral("close the window with the title bar, answer %1")
            .arg(answerName(action.answer));
    }
    // Reached only for a value outside the enumerators, and it yields an empty line.
    return {};
}

std::optional<Action> plainer(const Action &action) {
    // Only LoadWithReadFailure has a plainer form. Every other kind returns nullopt, and the
    // shrink keeps that step as it is.
    if (action.kind != Action::Kind::LoadWithReadFailure)
        return std::nullopt;
    // The copy keeps text and id, so the plain load targets the same code under the same step
    // number.
    Action plain = action;
    plain.kind = Action::Kind::LoadCode;
    return plain;
}

std::vector<Action> randomWalk(quint64 seed, int steps) {
    Draw draw(seed);
    std::vector<Action> actions;
    // Ids run from 1 to steps, and a steps of 0 or less gives an empty list.
    for (int id = 1; id <= steps; ++id)
        actions.push_back(drawAction(draw, id));
    // The window closes rarely on the way: most walks end closing it.
    if (!actions.empty() && draw.chance(60))
        actions.back() = closing(draw, steps);
    return actions;
}

} // namespace vta::test::walk
