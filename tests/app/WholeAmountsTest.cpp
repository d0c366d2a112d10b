// Every amount a window shows is whole in its box: each number field of a record, holding the
// longest number its record field keeps, shows its first digit and its last at once.
#include <documents/DDT.h>
#include <documents/DatiVeicolo.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <stock/MovementCard.h>
#include <ui/CardEditor.h>
#include <ui/EditText.h>
#include <warehouse/Magazzino.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct AmountWindow
{
    const char* window;
    std::function<std::pair<QWidget*, CardEditor*>()> make;
};

template <class Card> std::pair<QWidget*, CardEditor*> card()
{
    auto* window = new Card;
    return {window, &window->editor()};
}

TEST(WholeAmounts, EveryNumberFieldShowsTheLongestNumberItsRecordKeeps)
{
    TestFolder folder;
    FakePlatform fake;
    const AmountWindow windows[] = {
        {"invoice", card<TfrmFattureXML>}, {"quote", card<TfrmPreventivi>}, {"DDT", card<TfrmDDT>},
        {"article", card<TfrmMagazzino>},  {"load", card<TfrmCarichi>},     {"unload", card<TfrmScarichi>},
    };
    for (const AmountWindow& w : windows) {
        SCOPED_TRACE(w.window);
        auto [made, editor] = w.make();
        std::unique_ptr<QWidget> window(made);
        window->show();
        const CardEditorConfig& config = editor->config();
        int checked = 0;
        for (const CardField& bound : config.fields) {
            const int index = config.layout->indexOf(bound.field);
            if (index < 0) continue;
            const FieldSpec& field = config.layout->field(index);
            QWidget* component = Child(*window, bound.component);
            auto* edit = qobject_cast<QLineEdit*>(component);
            if (auto* combo = qobject_cast<QComboBox*>(component)) edit = combo->lineEdit();
            if (field.kind != FieldKind::Number || !edit) continue;
            if (config.reveal) config.reveal(bound.component);
            // A digit at every place the field keeps, and the same with four decimals.
            QStringList longest{QString(field.capacity, u'9')};
            if (field.capacity > 5) longest << QString(field.capacity - 5, u'9') + QStringLiteral(",9999");
            for (const QString& number : longest) {
                LoadEditText(component, number);
                EXPECT_TRUE(ShowsWhole(edit, number)) << bound.component.toStdString() << " " << number.toStdString();
            }
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

// The clock beside a transport field writes the hour and the day: the field shows the hour, at its
// beginning, whatever of the day it has room for.
TEST(WholeAmounts, TheClockFillShowsItsReadingFromTheBeginning)
{
    TestFolder folder;
    FakePlatform fake;
    for (bool ddt : {true, false}) {
        SCOPED_TRACE(ddt ? "DDT" : "quote");
        std::unique_ptr<TfrmDatiVeicolo> dialog(ddt ? new TfrmDatiTrasporto : new TfrmDatiVeicolo);
        dialog->show();
        for (QWidget* clock : dialog->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^impOra")))) {
            auto* edit = Child<QLineEdit>(*dialog, QStringLiteral("txt") + clock->objectName().mid(3));
            Click(*dialog, clock->objectName());
            edit->repaint();
            const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
            // The caret before the first character stands at the box's left edge.
            EXPECT_LE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), room.left() + 4)
                << edit->objectName().toStdString();
            EXPECT_TRUE(EditText(edit).startsWith(QStringLiteral("Ore ")));
        }
    }
}

} // namespace
