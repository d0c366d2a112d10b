#pragma once

#include <QString>
#include <QStringList>

// The paragraphs of the program overview shown by the main menu's help icon, in order.
QStringList OverviewParagraphs();
