#pragma once

#include <ui/CardEditor.h>

#include <QString>
#include <QStringList>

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

// The longest question Save asks of a card changed in the archive since it was shown: another key,
// the card's own key held by another card, as many changed fields and rows as it lists, each as
// long as it shows, more beyond them, the rows that find no room, the computed values, every
// answer (LongestChangedSinceShownAnswers).
inline constexpr int LongestHolder = 123456;
inline CardTexts::ChangedSinceShown LongestChangedSinceShown()
{
    CardTexts::ChangedSinceShown question;
    question.otherKeyName = QStringLiteral("numero");
    question.otherKeyValue = QStringLiteral("123456");
    question.holder = LongestHolder;
    question.keyName = QStringLiteral("codice");
    question.keyValue = QString(30, u'W');
    // Half of them fields, half an invoice's rows, each row whole with its every column.
    const QString longest = QString(39, u'W') + QChar(0x2026);
    for (int i = 1; i <= 4; ++i)
        question.changes << QStringLiteral(
                                "Prezzo con IVA della riga %1: \"%2\" (cambiato anche nella scheda corrente)")
                                .arg(i)
                                .arg(longest);
    for (int i = 45; i <= 48; ++i)
        question.changes << QStringLiteral(
                                "Riga %1: Quant. \"99999999\", Descrizione bene o servizio \"%2\", "
                                "Prezzo unitario \"999999999999,99\", % Sc. \"99999,99\", % IVA "
                                "\"99,99\", Esenz. \"N2.2\" (cambiata anche nella scheda corrente: con "
                                "\"Unisci\" la riga della scheda corrente va nella riga %3, libera, e "
                                "restano entrambe)")
                                .arg(i)
                                .arg(longest)
                                .arg(i + 2);
    question.more = 37;
    question.moreRows = 42;
    question.recomputed = true;
    question.rowsWithoutRoom = {12, 28, 49};
    question.newNumber = QStringLiteral("1234567890");
    return question;
}

inline QStringList LongestChangedSinceShownAnswers()
{
    return {CardTexts::IntoStoredAnswer, CardTexts::AsNewAnswer, CardTexts::ShowStoredAnswer,
            CardTexts::ShowHolderAnswer(LongestHolder)};
}
