/*
 * Builds the fixed sample window on which each skin is previewed: a command toolbar, a tab page of
 * labelled fields and buttons, and the program's status bar. The window includes disabled
 * controls, a checked box and a default button so that a sheet's enabled, disabled and default
 * looks all appear in one picture. The status bar from makeStatusBar is kept in the public member
 * bar so callers can find its panels by object name and fill them.
 */
#include "SkinSampleWindow.h"

#include "app/Appearance.h"
#include "platform/toolbar/CommandToolbar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

SkinSampleWindow::SkinSampleWindow() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolbar = new vta::toolbar::CommandToolbar(this);
    // The object name is set as it stands; style sheet selectors and findChild match on it.
    toolbar->setObjectName(QStringLiteral("UtilKov1"));
    toolbar->setSaveEnabled(false);
    toolbar->setDeleteEnabled(false);
    layout->addWidget(toolbar);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("Datos del técnico"), page);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Código"), group), 0, 0);
    grid->addWidget(new QLineEdit(QStringLiteral("12"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), group), 1, 0);
    grid->addWidget(new QLineEdit(QStringLiteral("Ana Pérez Muñoz"), group), 1, 1);
    // Disabled label, field and button show each skin's disabled styling beside the enabled ones.
    auto *disabledLabel = new QLabel(QStringLiteral("Proveedor"), group);
    disabledLabel->setEnabled(false);
    grid->addWidget(disabledLabel, 2, 0);
    auto *disabledEdit = new QLineEdit(QStringLiteral("No editable"), group);
    disabledEdit->setEnabled(false);
    grid->addWidget(disabledEdit, 2, 1);
    auto *check = new QCheckBox(QStringLiteral("Ocultar cliente"), group);
    check->setChecked(true);
    grid->addWidget(check, 3, 1);
    pageLayout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *accept = new QPushButton(QStringLiteral("Aceptar"), page);
    // The default button shows the skin's default-button look.
    accept->setDefault(true);
    buttons->addWidget(accept);
    buttons->addWidget(new QPushButton(QStringLiteral("Buscar"), page));
    auto *disabledButton = new QPushButton(QStringLiteral("Borrar"), page);
    disabledButton->setEnabled(false);
    buttons->addWidget(disabledButton);
    pageLayout->addLayout(buttons);
    tabs->addTab(page, QStringLiteral("General"));
    // Empty pages only add tabs so the tab bar's styling shows.
    tabs->addTab(new QWidget, QStringLiteral("Tareas"));
    tabs->addTab(new QWidget, QStringLiteral("Fotografía"));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->addWidget(tabs);
    layout->addLayout(body);

    bar = vta::app::makeStatusBar(this);
    layout->addWidget(bar);
    // A fixed size keeps every grabbed picture the same, which the montage's cell layout assumes.
    resize(520, 330);
}
