#pragma once
// The XML request and answer of the wage-tax library (root GEHALTSRECHNER, ISO-8859-1 text,
// amounts in cents). Every failure becomes an error answer; nothing throws to the caller.
#include <QByteArray>

namespace px::wagetax {

// Reads, checks and computes one request; returns the answer document in ISO-8859-1.
QByteArray answerRequest(const QByteArray& request);
// The error answer with the given code ("0x1000" ...).
QByteArray errorAnswer(const char* code);

} // namespace px::wagetax
