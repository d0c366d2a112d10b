#pragma once

#include "CodeLists.h"

#include <ui/Report.h>
#include <ui/Satellite.h>
#include <ui/WindowLook.h>

#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

// What sets one code-list picker apart from the others.
struct CodeListPickerSetup
{
    QString name; // object name of the window, "frmImpTipoDocumento"
    QString caption;
    QString printTitle;
    CodeListKind list;
    int itemWidth; // pixels: how far the list scrolls sideways
    int fontSize;  // of the list lines
    // Token -> writer of the chosen line (trimmed) into the invoice editor.
    const RoutingTable<QString>* routes;
};

// The setup of the picker of `list`; every list but the VAT chargeability has one.
const CodeListPickerSetup& CodeListPickerSetupFor(CodeListKind list);

// The one picker window of the invoice's code lists: the caller writes a routing token into
// `lblMemory` and shows it modally; the user finds a line with "Trova" or scrolls to it, and a
// double-click writes it (or its code) into the invoice editor `frmFattureXML` and closes.
// The last find text is kept per list for the whole run of the program.
// What the pickers' design states: the client area on its gradient, the panel at its middle, the
// find text's font and the place of every component.
const WindowLook& CodeListPickerLook();

class CodeListPicker : public SatelliteDialog
{
public:
    explicit CodeListPicker(CodeListKind list, QWidget* parent = nullptr);

    const CodeListPickerSetup& setup() const { return m_setup; }
    QLineEdit* txtTrova() const { return m_find; }
    QPushButton* btnTrova() const { return m_findButton; }
    QListWidget* lstRecords() const { return m_list; }
    QPushButton* btnStampa() const { return m_print; }
    QPushButton* btnChiudi() const { return m_close; }

    // Handlers, also called by the tests.
    void FormShow();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

    // The lines in the order shown.
    QStringList lines() const;
    Report listReport() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString& rememberedFind() const;

    const CodeListPickerSetup& m_setup;
    QLineEdit* m_find = nullptr;
    QPushButton* m_findButton = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
};

// The ten pickers by the names the invoice editor knows them by.
class TfrmImpTipoDocumento : public CodeListPicker
{
public:
    explicit TfrmImpTipoDocumento(QWidget* parent = nullptr)
        : CodeListPicker(CodeListKind::TipoDocumento, parent)
    {
    }
};
class TfrmImpRegimeFiscale : public CodeListPicker
{
public:
    explicit TfrmImpRegimeFiscale(QWidget* parent = nullptr)
        : CodeListPicker(CodeListKind::RegimeFiscale, parent)
    {
    }
};
class TfrmImpStatoLiquidazione : public CodeListPicker
{
public:
    explicit TfrmImpStatoLiquidazione(QWidget* parent = nullptr)
        : CodeListPicker(CodeListKind::StatoLiquidazione, parent)
    {
    }
};
class TfrmImpEsenzioneIva : public CodeListPicker
{
public:
    explicit TfrmImpEsenzioneIva(QWidget* parent = nullptr) : CodeListPicker(CodeListKind::Natura, parent) {}
};
class TfrmImpCondizioniPagamento : public CodeListPicker
{
public:
    explicit TfrmImpCondizioniPagamento(QWidget* parent = nullptr)
        : CodeListPicker(CodeListKind::CondizioniPagamento, parent)
    {
    }
};
class TfrmImpModalitaPagamento : public CodeListPicker
{
public:
    explicit TfrmImpModalitaPagamento(QWidget* parent = nullptr)
        : CodeListPicker(CodeListKind::ModalitaPagamento, parent)
    {
    }
};
class TfrmImpSocioUnico : public CodeListPicker
{
public:
    explicit TfrmImpSocioUnico(QWidget* parent = nullptr) : CodeListPicker(CodeListKind::SocioUnico, parent)
    {
    }
};
class TfrmImpDivisa : public CodeListPicker
{
public:
    explicit TfrmImpDivisa(QWidget* parent = nullptr) : CodeListPicker(CodeListKind::Divisa, parent) {}
};
class TfrmImpProvince : public CodeListPicker
{
public:
    explicit TfrmImpProvince(QWidget* parent = nullptr) : CodeListPicker(CodeListKind::Province, parent) {}
};
class TfrmImpPaese : public CodeListPicker
{
public:
    explicit TfrmImpPaese(QWidget* parent = nullptr) : CodeListPicker(CodeListKind::Paese, parent) {}
};

// Creates the picker of `list` over `caller`, gives it `token`, shows it modally and frees it.
void ShowCodeListPicker(QWidget* caller, CodeListKind list, const QString& token);
