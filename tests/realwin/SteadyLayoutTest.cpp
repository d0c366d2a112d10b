#include "Editors.h"

#include <ui/FittedLabel.h>

#include <QMap>
#include <QString>

// A value too wide for its field is drawn in a smaller font, and the field keeps the size and
// place it was laid out with: nothing in the window moves while the user types.
namespace {

// Where every component of `window` stands, in the window's coordinates, by its place in the
// tree (names repeat, and many components have none).
QMap<QString, QRect> Places(const QWidget& window)
{
    QMap<QString, QRect> places;
    const std::function<void(const QWidget&, const QString&)> walk = [&](const QWidget& parent,
                                                                         const QString& path) {
        int index = 0;
        for (QObject* child : parent.children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow()) continue;
            const QString at = path + u'/' + QString::number(index++) + u':' +
                               widget->metaObject()->className() + u' ' + widget->objectName();
            if (widget->isVisible())
                places.insert(at, QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
            walk(*widget, at);
        }
    };
    walk(window, QString());
    return places;
}

std::string Moved(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after)
{
    std::string moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QRect now = after.value(it.key());
        if (now == it.value()) continue;
        const QRect& was = it.value();
        moved += it.key().toStdString() + QStringLiteral(" %1,%2 %3x%4 -> %5,%6 %7x%8\n")
                                              .arg(was.x())
                                              .arg(was.y())
                                              .arg(was.width())
                                              .arg(was.height())
                                              .arg(now.x())
                                              .arg(now.y())
                                              .arg(now.width())
                                              .arg(now.height())
                                              .toStdString();
    }
    return moved;
}

} // namespace

// The VAT rate typed with more digits than the field was made for, and an IBAN longer than an
// Italian one then a short one: each shows whole in a smaller font or at the field's own size,
// and every component of the window stays where it was.
TEST(SteadyLayout, TypingAValueTooWideForItsFieldMovesNothing)
{
    struct Case
    {
        const char* editor;
        const char* field;
        std::vector<const char*> typed; // each replaces the field's text, in turn
    };
    const Case cases[] = {
        {"quotes", "txtPercIva", {"9999999999"}},
        {"ddt", "txtPercIva", {"9999999999"}},
        {"quotes", "txtIban", {"MT84MALT011000012345MTLCAST001SXXXX", "IT60X0542811101"}},
        {"ddt", "txtIban", {"MT84MALT011000012345MTLCAST001SXXXX", "IT60X0542811101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field);
        RealDesk desk;
        KeyboardAnswers answers;
        QWidget* editor = EditorNamed(c.editor).open();
        QTest::qWait(100); // the maximised layout settles
        auto* edit = Child<QLineEdit>(*editor, QString::fromLatin1(c.field));
        const QFont own = edit->font();
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        const QMap<QString, QRect> before = Places(*editor);
        bool drawnSmaller = false;
        for (const char* typed : c.typed) {
            edit->selectAll();
            TypeAtFocus(QString::fromLatin1(typed));
            QTest::qWait(50); // a layout request would be handled by now
            ASSERT_EQ(edit->text(), QString::fromLatin1(typed));
            drawnSmaller = drawnSmaller || edit->font().pointSizeF() < own.pointSizeF();
            EXPECT_EQ(Moved(before, Places(*editor)), "") << typed;
        }
        // The long value was drawn smaller, so the font did change under the field.
        EXPECT_TRUE(drawnSmaller);
        editor->hide();
    }
}

// Whatever value the program writes into a field or a figure label of the document editors, as
// long as it may be, the window stands as it was laid out: a date drawn smaller asks no less
// width of its row than the date it was sized for.
TEST(SteadyLayout, AValueTooWideForAnyFieldOfTheDocumentEditorsMovesNothing)
{
    for (const char* name : {"quotes", "ddt", "invoices"}) {
        SCOPED_TRACE(name);
        RealDesk desk;
        KeyboardAnswers answers;
        QWidget* editor = EditorNamed(name).open();
        QTest::qWait(100); // the maximised layout settles
        std::vector<QWidget*> shown;
        for (QWidget* widget : editor->findChildren<QWidget*>())
            if (widget->isVisible() &&
                (qobject_cast<QLineEdit*>(widget) || dynamic_cast<FittedLabel*>(widget)))
                shown.push_back(widget);
        ASSERT_GT(shown.size(), 20u);
        const QMap<QString, QRect> before = Places(*editor);
        for (QWidget* widget : shown) {
            const QString was = EditText(widget);
            SetEditText(widget, QString(80, u'9'));
            QTest::qWait(10);
            EXPECT_EQ(Moved(before, Places(*editor)), "") << widget->objectName().toStdString();
            SetEditText(widget, was);
        }
        editor->hide();
    }
}
