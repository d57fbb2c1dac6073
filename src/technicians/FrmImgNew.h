#pragma once

#include <QDialog>

namespace vta::technicians {

class ImageControl;
class PictureBox;

// The photo viewer: shows the picture of `pImagen` as large as the window allows, never
// beyond its own size, and follows the window's size.
class FrmImgNew : public QDialog {
    Q_OBJECT

public:
    explicit FrmImgNew(QWidget *parent = nullptr);

    void setPImagen(const QString &path) { m_pImagen = path; }
    const QString &pImagen() const { return m_pImagen; }

    // Caption = `pImagen`, then the picture loaded and fitted. Failures go to the error
    // report (routine "Load"): Retry repeats the step, Ignore goes on, any other answer
    // leaves. Runs once; showing the window runs it when nobody did before.
    void Form_Load();

    ImageControl *image() const { return m_image1; }
    PictureBox *pictureBox() const { return m_picture1; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_pImagen;
    ImageControl *m_image1 = nullptr;
    PictureBox *m_picture1 = nullptr;
    bool m_loaded = false;
};

} // namespace vta::technicians
