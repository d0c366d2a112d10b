#pragma once

#include <QString>

// The mail link of a card's e-mail button: "mailto:" and the trimmed address, percent-encoded,
// so that a space, "?", "#" or "%" typed in the field stays part of the address instead of
// starting a subject, extra headers or a fragment. An empty field gives the bare "mailto:".
QString MailtoLink(const QString& address);

// Hands the link of `address` to the mail program.
void SendMailTo(const QString& address);
