#pragma once

// The operator in the list lookup window, for tests that open a lookup from the
// technicians window through RecordingUi's scripted modal calls.

#include "common/RecordingUi.h"
#include "lookup/Lib_FrmCons3.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>

namespace vta::test {

// What the operator did in a list lookup window.
struct Lookup {
    bool shown = false;
    QString statement; // as the window was given it
};

// Plays the operator in the list lookup window: types `search` into the first search box
// and presses Enter there (an empty `search`: Escape, which cancels). QTest types ASCII only.
inline RecordingUi::ModalHandler pickInList(const QString &search, Lookup &seen) {
    return [search, &seen](QWidget *window) {
        auto *list = qobject_cast<lookup::Lib_FrmCons3 *>(window);
        if (!list) {
            QTest::qFail("a lookup opened another window than the list", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        seen.shown = true;
        seen.statement = list->SQL.endsWith(QLatin1Char(' ')) ? list->SQL.chopped(1) : list->SQL;
        QComboBox *box = list->CmbSearch.value(0);
        box->setFocus();
        if (search.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QTest::keyClicks(box, search);
            QTest::keyClick(box, Qt::Key_Return);
        }
        return list->result();
    };
}

} // namespace vta::test
