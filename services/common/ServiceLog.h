#pragma once
// The request log of a service library ("netbank.log"): off unless its settings switch it on, in the
// state folder, readable by the user only. Secret values are masked before a line is written. Lines
// are appended; a file past the cap moves to "<name>.1" (replacing an older one) first. A line that
// cannot be written is dropped: the log never keeps a call from its answer.
#include <QString>

namespace px::services {

class ServiceLog {
public:
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    ServiceLog(QString filePath, bool enabled);

    bool Enabled() const { return m_enabled; }
    QString FileName() const { return m_path; }

    // One entry: date, time, the caption padded to 13 characters, ": " and the masked text.
    // False when the log is off or the line could not be written.
    bool Write(const QString& caption, const QString& text) noexcept;
    // The entry of an answer: the call's elapsed time stands in the caption's place.
    bool WriteElapsed(double seconds, const QString& text) noexcept;

    // The value of every entry whose key names a secret, in any case and form ("Passwort", "tan",
    // "Tan_2", "PinNeu", "TANListe", "Geheimzahl", "Schlüssel", "Cookie", ...), becomes "*****"
    // whatever its length; keys, separators and empty values stay. In free text a PIN- or TAN-like
    // word shortly after such a name is masked too ("Die PIN ***** ist falsch").
    static QString Mask(const QString& text);
    static QString PadCaption(const QString& caption);
    // "[%10.6fs]"
    static QString ElapsedCaption(double seconds);

private:
    bool Append(const QString& caption, const QString& text);

    QString m_path;
    bool m_enabled;
};

// The log of the banking library with its switch "KVBLOG" from "netbank.ini" [Logging].
QString NetbankLogPath();

} // namespace px::services
