#pragma once
// Hands one e-mail to the user's mail program with its compose window shown, through xdg-email;
// the user sends it there.
#include <QString>

namespace px::shell {

class TMAPI {
public:
    QString Subject;
    QString Body;
    QString RecipientAddress; // one "To" recipient when set
    QString RecipientName;    // shown name; the address when empty
    QString Attachment;       // one file when set
    QString SenderName;       // the mail program chooses the sender; kept for callers
    bool LogonOnFailure = true;
    bool KeepLogon = false;

    // True when the mail program took the mail (xdg-email ended with 0). An address that is no
    // plain e-mail address or a missing attachment is refused before anything starts.
    bool Send();
    QString LastError() const { return m_error; }
    // The argument list handed to xdg-email (without the program).
    QStringList Arguments() const;

    // The program to run; "xdg-email" from PATH unless set (tests).
    static void SetProgram(const QString& program);

private:
    QString m_error;
};

bool IsPlainMailAddress(const QString& address);

} // namespace px::shell
