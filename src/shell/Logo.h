#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The company logo dialog: shows the stored logo, lets the user choose a picture, go back to
// the default logo or clear it, and stores the result as "Logo.bmp" in the program folder.
class TfrmLogo : public QDialog
{
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    // What the logo buttons of the editors and menus do: shows the dialog and frees it.
    static void ShowFor(QWidget* caller);
    int showModal();

    // The picture "Applica e chiudi" would store.
    const QImage& picture() const { return m_picture; }

    void FormShow();
    void btnSfogliaClick();
    void imgEuroClick();
    void btnCancLogoClick();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setPicture(const QImage& picture);

    QLabel* m_imgLogo;
    QImage m_picture;
};
