/*
 * Builds the photo viewer dialog and loads its picture. The constructor places a picture box and
 * an image control over the same area. Form_Load sets the caption to the path, reads the file into
 * the image control decoded no larger than the screen, then fits that picture into the picture
 * box. The first show runs Form_Load when no caller has. Each resize lays both controls over the
 * whole dialog and fits the held picture again.
 */
#include "technicians/FrmImgNew.h"

#include "app/ErrorReport.h"
#include "platform/core/StepRunner.h"
#include "technicians/ImageControl.h"
#include "technicians/PhotoFiles.h"
#include "technicians/PhotoPaths.h"
#include "technicians/PictureBox.h"

#include <QGuiApplication>
#include <QScreen>

namespace vta::technicians {

namespace {

// The viewer never grows beyond the screen, so that is the most it needs to decode.
QSize largestUsefulSize(const QWidget *window) {
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(4096, 4096);
    // The screen's size in device pixels, at least 640x480 per side: a 1920x1080 screen at ratio
    // 1.5 gives 2880x1620. With no screen at all, 4096 square is used.
    return (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize().expandedTo(QSize(640, 480));
}

} // namespace

FrmImgNew::FrmImgNew(QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImgNew"));
    setWindowTitle(QStringLiteral("Ver imagen"));
    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameShape(QFrame::NoFrame);
    m_image1 = new ImageControl(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    resize(640, 480);
}

void FrmImgNew::Form_Load() {
    // Set before the steps run, so that a show after a failed or abandoned load does not load
    // again.
    m_loaded = true;
    runSteps({[this] { setWindowTitle(m_pImagen); },
              [this] {
                  // A path only a Windows workstation can reach is reported as the missing file it is here.
                  const QString path = localFilePath(ResolverRuta(m_pImagen));
                  m_image1->setPicture(
                      readPhoto(path.isEmpty() ? m_pImagen : path, largestUsefulSize(this)).picture);
              },
              [this] { Escalar_Imagen(m_image1->picture(), m_picture1); }},
             app::reportaErrorHandler(QStringLiteral("Load")));
}

void FrmImgNew::showEvent(QShowEvent *event) {
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

void FrmImgNew::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    m_image1->setGeometry(rect());
    m_picture1->setGeometry(rect());
    Escalar_Imagen(m_image1->picture(), m_picture1);
}

} // namespace vta::technicians
