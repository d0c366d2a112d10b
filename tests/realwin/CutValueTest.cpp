#include "Editors.h"

#include <documents/DatiTrasporto.h>
#include <warehouse/MenuRiepilogo.h>

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <memory>

// A value longer than its field never reads as another value: a figure cut even at the readable
// size keeps its start, sign and all, and says it is cut; a text the user has left shows its start.
namespace {

// The texts a widget draws, its children's included, each where it starts in the widget, as its
// paint events draw them.
struct DrawnText
{
    QString text;
    double x = 0;
};

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_size(size) {}

    std::vector<DrawnText> texts;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return QApplication::primaryScreen()->logicalDotsPerInchX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return QApplication::primaryScreen()->logicalDotsPerInchY();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform) m_offset = state.transform().dx();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            m_device.texts.push_back({item.text(), m_offset + at.x()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& m_device;
        double m_offset = 0;
    };

    QSize m_size;
    mutable Engine m_engine{*const_cast<TextRecorder*>(this)};
};

std::vector<DrawnText> Drawn(QWidget* widget)
{
    TextRecorder recorder(widget->size());
    widget->render(&recorder);
    return recorder.texts;
}

// What of `text` a reader sees in `widget`: the drawn texts left to right, where the widget
// draws the text itself starting left of its room, only "…" for the part scrolled out.
QString SeenText(QWidget* widget)
{
    std::vector<DrawnText> drawn = Drawn(widget);
    std::sort(drawn.begin(), drawn.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    QString seen;
    for (const DrawnText& piece : drawn) {
        // A text laid out from left of the frame has lost its start.
        seen += piece.x < 0 ? QStringLiteral("[scrolled]") + piece.text : piece.text;
    }
    return seen;
}

} // namespace

// A negative amount too long for its field even at the readable size: the row amount of the
// documents (a label) and of the invoice (an edit) show it from its minus sign and end in an
// ellipsis, the edit as soon as the user leaves it.
TEST(CutValue, ACutFigureShowsItsSignAndSaysItIsCut)
{
    struct Case
    {
        const char* editor;
        const char* field;
    };
    const Case cases[] = {
        {"quotes", "txtImporto01"},
        {"ddt", "txtImporto01"},
        {"invoices", "txtPrezzoTot01"},
    };
    const QString amount = QStringLiteral("-987654321098765432109876543210,00");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field);
        RealDesk desk;
        KeyboardAnswers answers;
        QWidget* editor = EditorNamed(c.editor).open();
        QWidget* field = Child<QWidget>(*editor, QString::fromLatin1(c.field));
        SetEditText(field, amount);
        QCoreApplication::processEvents();
        const QString seen = SeenText(field);
        EXPECT_TRUE(seen.startsWith(u'-')) << seen.toStdString();
        EXPECT_TRUE(seen.endsWith(QChar(0x2026))) << seen.toStdString();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            // In the field the user scrolls the figure with the cursor as in any edit; leaving it
            // shows its start again.
            edit->setFocus(Qt::TabFocusReason);
            EXPECT_FALSE(SeenText(field).endsWith(QChar(0x2026)));
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_TRUE(SeenText(field).startsWith(u'-')) << SeenText(field).toStdString();
            EXPECT_TRUE(SeenText(field).endsWith(QChar(0x2026))) << SeenText(field).toStdString();
        }
        editor->hide();
    }
}

// A text longer than its field, walked through with Tab: the field the user has left shows the
// start of its text, with nothing selected, and leaving changed neither the text nor its undo
// history nor reported an edit.
TEST(CutValue, AFieldTheUserHasLeftShowsTheStartOfItsText)
{
    struct Case
    {
        const char* name;
        std::function<QWidget*()> open;
        const char* field;
        int repeated; // times the text is written into the field
    };
    const auto shown = [](QWidget* window) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowOnDesktop(*window);
        return window;
    };
    const Case cases[] = {
        {"quote customer", [] { return EditorNamed("quotes").open(); }, "txtCliente", 1},
        {"DDT transport, outward look of the goods", [&] { return shown(new TfrmDatiTrasporto); },
         "txtAspetto", 1},
        // A field without a key filter of its own.
        {"stock summary, kind of article", [&] { return shown(new TfrmMenuRiepilogo); }, "txtTipologia", 3},
    };
    const QString words = QStringLiteral("Produttori Ortofrutticoli Riuniti Valle del Sole 2");
    ASSERT_EQ(words.size(), 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealDesk desk;
        KeyboardAnswers answers;
        QWidget* window = c.open();
        auto* edit = Child<QLineEdit>(*window, QString::fromLatin1(c.field));
        const QString text = words.repeated(c.repeated);
        LoadEditText(edit, text);
        int edits = 0;
        QObject::connect(edit, &QLineEdit::textEdited, edit, [&edits] { ++edits; });
        edit->setFocus(Qt::TabFocusReason); // Tab into it selects the whole text, its end in sight
        QCoreApplication::processEvents();
        ASSERT_TRUE(SeenText(edit).startsWith(QStringLiteral("[scrolled]")));
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), edit);
        const QString seen = SeenText(edit);
        EXPECT_TRUE(seen.startsWith(QStringLiteral("Produttori"))) << seen.toStdString();
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(edit->text(), text);
        EXPECT_FALSE(edit->isUndoAvailable());
        EXPECT_EQ(edits, 0);
        window->close();
    }
}
