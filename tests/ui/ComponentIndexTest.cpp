#include <ui/ComponentIndex.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

QWidget* named(QWidget* parent, const QString& name, QWidget* widget = nullptr)
{
    if (!widget) widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

// The index answers as a search of the children would, also after the window has changed.
TEST(ComponentIndex, FindsWhatASearchOfTheChildrenFindsAsTheWindowChanges)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmCard"));
    QWidget* panel = named(&window, QStringLiteral("panCard"));
    auto* deep = static_cast<QLineEdit*>(named(panel, QStringLiteral("txtNome"), new QLineEdit(panel)));
    // Of two components with one name, the one nearer the window, as Qt's search has it.
    QWidget* nested = named(panel, QStringLiteral("lblTwice"));
    QWidget* near = named(&window, QStringLiteral("lblTwice"));

    EXPECT_EQ(FindComponent(&window, QStringLiteral("frmCard")), &window);
    EXPECT_EQ(FindComponent(&window, QStringLiteral("txtNome")), deep);
    EXPECT_EQ(FindComponent<QLineEdit>(&window, QStringLiteral("txtNome")), deep);
    EXPECT_EQ(FindComponent<QLabel>(&window, QStringLiteral("txtNome")), nullptr);
    EXPECT_EQ(FindComponent(&window, QStringLiteral("lblTwice")), near);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("lblTwice")), near);
    EXPECT_EQ(FindComponent(&window, QStringLiteral("txtMissing")), nullptr);
    EXPECT_EQ(FindComponent(nullptr, QStringLiteral("txtNome")), nullptr);

    // Made after the first look-up, renamed, deleted.
    QWidget* later = named(panel, QStringLiteral("txtLater"));
    EXPECT_EQ(FindComponent(&window, QStringLiteral("txtLater")), later);
    deep->setObjectName(QStringLiteral("txtCognome"));
    EXPECT_EQ(FindComponent(&window, QStringLiteral("txtNome")), nullptr);
    EXPECT_EQ(FindComponent(&window, QStringLiteral("txtCognome")), deep);
    delete near;
    EXPECT_EQ(FindComponent(&window, QStringLiteral("lblTwice")), nested);
}

TEST(ComponentIndex, AWindowDeletedTakesItsIndexWithIt)
{
    auto* first = new QWidget;
    QWidget* edit = named(first, QStringLiteral("txtNome"));
    EXPECT_EQ(FindComponent(first, QStringLiteral("txtNome")), edit);
    delete first;
    // A new window, wherever it lies in memory, never answers with the old one's components.
    for (int i = 0; i < 20; ++i) {
        QWidget second;
        EXPECT_EQ(FindComponent(&second, QStringLiteral("txtNome")), nullptr);
    }
}
