#pragma once

#include <QMainWindow>

namespace vta::technicians {

// The program's start-up object and main window. Its load runs the start-up sequence
// (the program ends inside it when no session can be made); its unload closes the session
// and ends the program.
class frmTa_Tecnicos : public QMainWindow {
    Q_OBJECT

public:
    explicit frmTa_Tecnicos(QWidget *parent = nullptr);

    // Runs once, before the window is shown.
    void Form_Load();
    // Also the "CERRAR" command. Every step runs even when the one before failed.
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_unloaded = false;
};

} // namespace vta::technicians
