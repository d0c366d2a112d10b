#pragma once

#include <QString>

// A message of about `length` characters, in words of the program's own messages, for boxes that
// must wrap or scroll.
inline QString LongMessage(int length)
{
    static const QString words = QStringLiteral(
        "Attenzione: le modifiche apportate alla scheda corrente sono state salvate in archivio "
        "insieme a quelle che un'altra postazione di lavoro ha salvato nel frattempo. ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length).trimmed();
}
