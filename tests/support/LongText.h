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
// the card's own key held by another card, as many changed fields as it lists, each as long as it
// shows, more beyond them, every answer (LongestChangedSinceShownAnswers).
inline constexpr int LongestHolder = 123456;
inline CardTexts::ChangedSinceShown LongestChangedSinceShown()
{
    CardTexts::ChangedSinceShown question;
    question.otherKeyName = QStringLiteral("numero");
    question.otherKeyValue = QStringLiteral("123456");
    question.holder = LongestHolder;
    question.keyName = QStringLiteral("codice");
    question.keyValue = QString(30, u'W');
    for (int i = 1; i <= 8; ++i)
        question.changes << QStringLiteral(
                                "Prezzo con IVA della riga %1: \"%2\" (cambiato anche nella scheda corrente)")
                                .arg(i)
                                .arg(QString(39, u'W') + QChar(0x2026));
    question.more = 37;
    question.newNumber = QStringLiteral("1234567890");
    return question;
}

inline QStringList LongestChangedSinceShownAnswers()
{
    return {CardTexts::IntoStoredAnswer, CardTexts::AsNewAnswer, CardTexts::ShowStoredAnswer,
            CardTexts::ShowHolderAnswer(LongestHolder)};
}
