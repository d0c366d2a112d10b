#include "DesktopWalks.h"

#include <common/VatRates.h>
#include <documents/DDT.h>
#include <documents/DocumentSettings.h>
#include <documents/Numerazione.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <registries/CustomerRecord.h>
#include <registries/ExpClienti.h>
#include <registries/Ricontatta.h>
#include <schedule/Scadenzario.h>
#include <support/TestFolder.h>

#include <common/AppContext.h>

#include <QDir>
#include <QWindow>
#include <memory>

namespace {

// Answers every box with Enter and notes, when each comes up, whether `window` was already on
// screen under it: shown, exposed by the window manager, and the box's owner.
class BoxWitness : public QObject
{
public:
    explicit BoxWitness(QWidget* window) : m_window(window)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(10);
    }

    QStringList texts;
    QStringList overWindow; // "yes" or what was missing, one per box

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered || !box->isActiveWindow()) return;
        m_answered = box;
        texts << box->text();
        QStringList missing;
        if (!m_window || !m_window->isVisible()) missing << QStringLiteral("not shown");
        else if (!m_window->windowHandle() || !m_window->windowHandle()->isExposed())
            missing << QStringLiteral("not on screen");
        if (!box->parentWidget() || box->parentWidget()->window() != m_window)
            missing << QStringLiteral("box over another window");
        overWindow << (missing.isEmpty() ? QStringLiteral("yes") : missing.join(u", "));
        QTest::keyClick(box, Qt::Key_Return);
        // A modal window is left as its user leaves it, once the box is gone.
        QTimer::singleShot(100, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(m_window.data())) dialog->reject();
        });
    }

    QPointer<QWidget> m_window;
    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
};

struct WarnsOnShowing
{
    const char* name;
    std::function<void()> spoil;          // makes what the window reads on showing unreadable
    std::function<QWidget*()> make;       // the window, not shown
    std::function<void(QWidget*)> show;   // as its caller shows it
};

// The windows that read an archive or their settings when shown tell what they could not read
// over themselves, once they are on screen, never over the window the user came from before
// they appear.
TEST(ShownFirst, AWindowIsOnScreenBeforeItsWarning)
{
    const auto unreadable = [](const QString& name) { return [name] { QDir().mkpath(AppContext::filePath(name)); }; };
    const auto modal = [](QWidget* window) { static_cast<SatelliteDialog*>(window)->showModal(); };
    const auto plain = [](QWidget* window) { window->show(); };
    const WarnsOnShowing cases[] = {
        {"schedule alarm", unreadable(QStringLiteral("2026.sca")), [] { return new TfrmScadenzario; }, plain},
        {"list window", unreadable(CustomerFileName), [] { return new TfrmRicontatta; }, modal},
        {"export window", unreadable(CustomerFileName), [] { return new TfrmExpClienti; }, modal},
        {"first number", unreadable(QStringLiteral("Numerazione.ini")),
         [] {
             auto* window = new TfrmNumerazione;
             window->setRoutingToken(QStringLiteral("preventivi"));
             return window;
         },
         modal},
        {"quote editor", unreadable(NumberingFileName), [] { return new TfrmPreventivi; }, plain},
        {"DDT editor", unreadable(NumberingFileName), [] { return new TfrmDDT; }, plain},
        {"invoice editor", unreadable(InvoiceSettingsFileName), [] { return new TfrmFattureXML; }, plain},
    };
    for (const WarnsOnShowing& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        DesktopPlatform desktop;
        c.spoil();
        QWidget menu; // the window the user came from
        menu.resize(400, 300);
        ShowOnDesktop(menu);

        std::unique_ptr<QWidget> window(c.make());
        BoxWitness witness(window.get());
        QTimer::singleShot(0, &menu, [&] { c.show(window.get()); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !witness.texts.isEmpty(); }, 5000));
        EXPECT_EQ(witness.overWindow.join(u'|').toStdString(), "yes") << witness.texts.join(u'|').toStdString();
        window->hide();
        QTest::qWait(50);
    }
}

} // namespace
