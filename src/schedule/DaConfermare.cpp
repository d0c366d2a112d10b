/*
 * Turns a flag test, a caption and a print title into a list window over one year's archive.
 * `flagListConfig` assembles the whole configuration before the base constructor runs, and the
 * three window classes only supply their setup and pass the path on. A chosen line travels as
 * position and record to the schedule card.
 */
#include "DaConfermare.h"

#include "DeadlineRecord.h"
#include "ScheduleModel.h"
#include "TrovaScadenzario.h"

#include <registries/TrovaPick.h>

#include <QLabel>

static ListWindowConfig flagListConfig(const DeadlineFlagListSetup& setup, const QString& archivePath)
{
    ListWindowConfig config;
    config.caption = QString::fromUtf8(setup.caption);
    config.archivePath = archivePath;
    config.layout = &DeadlineLayout();
    config.line = DeadlineListLine();
    config.required = setup.listed;
    config.printTitle = QString::fromUtf8(setup.printTitle);
    // `PickedRecord` only refers to the record, so it is used up within this call. With no such
    // card registered the pick has no effect, since the result is dropped.
    config.load = [](int position, const Record& record) {
        LoadIntoCard(ScheduleCardForm, {position, record});
    };
    return config;
}

DeadlineFlagList::DeadlineFlagList(const DeadlineFlagListSetup& setup, const QString& archivePath,
                                   QWidget* parent)
    : ListWindow(flagListConfig(setup, archivePath), parent)
{
    lblTrovate()->hide(); // these lists show no count
}

TfrmDaConfermare::TfrmDaConfermare(const QString& archivePath, QWidget* parent)
    : DeadlineFlagList({" Riepilogo appuntamenti da confermare", "Riepilogo appuntamenti da confermare",
                        AwaitsConfirmation()},
                       archivePath, parent)
{
}

TfrmConfermati::TfrmConfermati(const QString& archivePath, QWidget* parent)
    : DeadlineFlagList(
          {" Riepilogo pagamenti da effettuare", "Riepilogo pagamenti da effettuare", PaymentToMake()},
          archivePath, parent)
{
}

TfrmNonConfermati::TfrmNonConfermati(const QString& archivePath, QWidget* parent)
    : DeadlineFlagList({" Riepilogo pagamenti effettuati", "Riepilogo pagamenti effettuati", PaymentMade()},
                       archivePath, parent)
{
}
