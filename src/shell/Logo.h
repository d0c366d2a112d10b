#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The company logo dialog: shows the stored logo, lets the user choose a picture, go back to
// the default logo or clear it, and stores the result as "Logo.bmp" in the program folder.
// A chosen file that cannot be read is refused by name, and the preview stays. "Applica e
// chiudi" stores only a picture the user gave (or the default where no logo is stored): a
// stored logo the dialog cannot read stays as it is.
class TfrmLogo : public QDialog
{
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    // What the logo buttons of the editors and menus do: shows the dialog and frees it.
    static void ShowFor(QWidget* caller);
    int showModal();

    // The picture shown, which "Applica e chiudi" stores when the user gave it.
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
    void choose(const QImage& picture);

    QLabel* m_imgLogo;
    QImage m_picture;
    bool m_chosen = false; // the preview shows a picture the user gave, not the stored one
};
