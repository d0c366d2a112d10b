#pragma once

// The record editors of the program on the desktop: each one registered as at start-up, shown,
// made active by the window manager and filled with what its Save needs, over a fresh program
// folder. The table lists every editor built on the card editor.

#include "Desktop.h"

#include <documents/DDT.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <registries/Clienti.h>
#include <registries/Fornitori.h>
#include <schedule/Scadenzario.h>
#include <stock/MovementCard.h>
#include <stock/MovementKinds.h>
#include <stock/MovementMenu.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/YearMenu.h>
#include <warehouse/Magazzino.h>

#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QPushButton>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The program folder, the desktop platform and the main menu every editor goes back to.
struct RealDesk
{
    TestFolder folder;
    DesktopPlatform desktop;
    RealDesk() { Forms::add(QStringLiteral("frmAvvio"), new QWidget); }
    ~RealDesk() { Forms::clear(); }
};

// Writes texts into named components of `window`, as a load or a picker does.
inline void Fill(const QWidget& window, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [name, text] : texts)
        LoadEditText(Child<QWidget>(window, QString::fromLatin1(name)), QString::fromUtf8(text));
}

// Opens the year `2026` through a year menu registered as `menuName`, as the user does.
template <class Menu> void OpenYear(const char* menuName)
{
    auto* menu = new Menu;
    Forms::add(QString::fromLatin1(menuName), menu);
    ShowOnDesktop(*menu);
    menu->yearEdit(0)->setText(QStringLiteral("2026"));
    menu->openButton(0)->click();
}

template <class Editor> Editor* Register(const char* name)
{
    auto* editor = new Editor;
    Forms::add(QString::fromLatin1(name), editor);
    return editor;
}

struct EditorCase
{
    const char* name;
    // Registers the editor (and the windows it is opened from), shows it active with a card that
    // Save accepts, and returns it.
    std::function<QWidget*()> open;
    const char* field; // a field the user types into before the command
};

// A card window of its own (no year menu before it), shown and filled with `texts`.
template <class Card>
QWidget* OpenCard(const char* name, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    auto* card = Register<Card>(name);
    ShowOnDesktop(*card);
    Fill(*card, texts);
    return card;
}

inline QWidget* OpenMovementCard(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    QWidget* card = kind == MovementKind::Load ? Register<TfrmCarichi>("frmCarichi")
                                               : static_cast<QWidget*>(Register<TfrmScarichi>("frmScarichi"));
    if (kind == MovementKind::Load)
        OpenYear<TfrmMenuCarico>(table.menuForm.toLatin1().constData());
    else
        OpenYear<TfrmMenuScarico>(table.menuForm.toLatin1().constData());
    WaitActive(*card);
    Fill(*card, {{"txtFornitore", "Rossi srl"},
                 {"txtData", "05/03/2026"},
                 {"txtCodice", "A1"},
                 {"txtTipologia", "Ricambi"},
                 {"txtDescrizione", "Filtro olio"}});
    return card;
}

template <class Menu, class Editor> QWidget* OpenDocument(const char* menuName, const char* editorName)
{
    auto* editor = Register<Editor>(editorName);
    OpenYear<Menu>(menuName);
    WaitActive(*editor);
    Click(*editor, QStringLiteral("cmdNuovo"));
    Fill(*editor, {{"txtDitta", "Rossi srl"}, {"txtCliente", "Bianchi Anna"}});
    return editor;
}

inline const std::vector<EditorCase>& CardEditors()
{
    static const std::vector<EditorCase> editors{
        {"customers", [] { return OpenCard<TfrmClienti>("frmClienti", {{"txtCognome", "Rossi"}, {"txtNome", "Anna"}}); },
         "txtNome"},
        {"suppliers", [] { return OpenCard<TfrmFornitori>("frmFornitori", {{"txtDitta", "Rossi srl"}}); },
         "txtDitta"},
        {"articles", [] { return OpenCard<TfrmMagazzino>("frmMagazzino", {{"txtCodice", "A1"}}); }, "txtCodice"},
        {"schedule",
         [] {
             auto* card = Register<TfrmScadenzario>("frmScadenzario");
             ShowOnDesktop(*card);
             Child<QLineEdit>(*card, QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
             Click(*card, QStringLiteral("btnApri"));
             Fill(*card, {{"txtGiorno", "07"},
                          {"txtMese", "Marzo"},
                          {"txtAvviso", "3"},
                          {"txtPagatore", "Rossi Anna"},
                          {"txtDettagli", "Bollo"}});
             return card;
         },
         "txtPagatore"},
        {"loads", [] { return OpenMovementCard(MovementKind::Load); }, "txtFornitore"},
        {"unloads", [] { return OpenMovementCard(MovementKind::Unload); }, "txtFornitore"},
        {"quotes", [] { return OpenDocument<TfrmMenuPreventivi, TfrmPreventivi>("frmMenuPreventivi", "frmPreventivi"); },
         "txtCliente"},
        {"ddt", [] { return OpenDocument<TfrmMenuDDT, TfrmDDT>("frmMenuDDT", "frmDDT"); }, "txtCliente"},
        {"invoices",
         [] {
             auto* editor = Register<TfrmFattureXML>("frmFattureXML");
             ShowOnDesktop(*editor);
             Click(*editor, QStringLiteral("cmdNuovo"));
             Fill(*editor, {{"txtDenominazioneDitta", "Rossi srl"},
                            {"txtDenominazioneCliente", "Bianchi Srl"},
                            {"txtQuant01", "2"},
                            {"txtDescBene01", "Revisione"},
                            {"txtPrezzoUni01", "50,00"}});
             return editor;
         },
         "txtDenominazioneCliente"},
    };
    return editors;
}

inline const EditorCase& EditorNamed(const char* name)
{
    for (const EditorCase& editor : CardEditors())
        if (qstrcmp(editor.name, name) == 0) return editor;
    throw std::logic_error(std::string("no editor named ") + name);
}
