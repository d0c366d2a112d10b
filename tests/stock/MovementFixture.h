#pragma once

#include <stock/MovementCard.h>
#include <stock/MovementInterval.h>
#include <stock/MovementKinds.h>
#include <stock/MovementMenu.h>
#include <ui/Forms.h>
#include <warehouse/ArticleRecord.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

// The windows of one kind of movement as the program has them (main menu stand-in, year menu,
// card and interval window registered under their names) over a fresh program folder. Every
// test built on it runs for loads and for unloads.
struct MovementFixture : ::testing::TestWithParam<MovementKind>
{
    TestFolder folder;
    FakePlatform fake;
    const MovementKindTable& kind = MovementKindOf(GetParam());
    QWidget* avvio = new QWidget;
    MovementMenu* menu = new MovementMenu(GetParam());
    MovementCard* card =
        GetParam() == MovementKind::Load ? static_cast<MovementCard*>(new TfrmCarichi) : new TfrmScarichi;
    MovementInterval* interval = GetParam() == MovementKind::Load
                                     ? static_cast<MovementInterval*>(new TfrmMenuRiepilogoCarico)
                                     : new TfrmMenuRiepilogoScarico;

    // Test prints land in the temporary folder: each test gets its own, so tests running side
    // by side never read each other's print.
    QByteArray oldTemp = qgetenv("TMPDIR");

    MovementFixture()
    {
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        Forms::add(QStringLiteral("frmAvvio"), avvio);
        Forms::add(kind.menuForm, menu);
        Forms::add(kind.editorForm, card);
        Forms::add(kind.intervalForm, interval);
    }
    ~MovementFixture() override
    {
        Forms::clear();
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    }

    bool load() const { return GetParam() == MovementKind::Load; }
    QString yearFile(const char* year = "2026") const
    {
        return folder.file(QString::fromLatin1(year) + kind.extension());
    }

    // The menu shown, a year typed into box `box`, "Apri".
    void openYear(int box, const QString& year = QStringLiteral("2026"))
    {
        ShowActive(*menu);
        menu->yearEdit(box)->setText(year);
        menu->openButton(box)->click();
    }

    QLineEdit* edit(const QString& name) const { return Child<QLineEdit>(*card, name); }
    QString text(const QString& name) const { return edit(name)->text(); }
    void click(const QString& button) const { Child<QToolButton>(*card, button)->click(); }
    // Types into a card field as the user does and leaves it.
    void typeInto(const QString& name, const QString& value) const
    {
        QLineEdit* field = edit(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        Type(field, value);
        KeyFilter::of(field).leave();
    }

    // A movement card written straight into the year file.
    void writeMovement(const std::vector<std::pair<QString, QString>>& fields,
                       const char* year = "2026") const
    {
        Record movement(StockMovementLayout());
        for (const auto& [field, value] : fields)
            movement.setText(field, value);
        RecordFile(yearFile(year), StockMovementRecordSize).append(movement.bytes());
    }
    Record storedMovement(int position, const char* year = "2026") const
    {
        return Record(StockMovementLayout(),
                      RecordFile(yearFile(year), StockMovementRecordSize).read(position));
    }

    void writeArticle(const std::vector<std::pair<QString, QString>>& fields) const
    {
        Record article(ArticleLayout());
        for (const auto& [field, value] : fields)
            article.setText(field, value);
        ArticleFile().append(article.bytes());
    }
    Record storedArticle(int position) const { return Record(ArticleLayout(), ArticleFile().read(position)); }
};

inline std::string KindName(const ::testing::TestParamInfo<MovementKind>& info)
{
    return info.param == MovementKind::Load ? "Load" : "Unload";
}

inline auto BothKinds()
{
    return ::testing::Values(MovementKind::Load, MovementKind::Unload);
}
