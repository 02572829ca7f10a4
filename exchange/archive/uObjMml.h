#pragma once
// The archive file object: the text lines of an archive (a version line, nested sections "[\Name]" ...
// "[/Name]" and key lines "[Key:Value]"), its plain and container forms, section cursors and typed
// key access.
//
// Format versions: 1.0 (no version line), 1.2 (values raw, text in Windows-1252, container scrambled by
// XOR rows) and 1.3, which this object writes: text in UTF-8, values escaped ("~~" "~", "~r" CR, "~n"
// LF, "~(" "[") so that any value reads back as written, and the encrypted container sealed with
// AES-256-GCM under a key derived from the password by scrypt (salt and key check in the header).
// Older archives are read, never written.
#include "exchange/archive/uLZRW1KH.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace px::exchange {

constexpr double kMmlVersion = 1.3;
// Above this many bytes of text an archive is refused as damaged.
constexpr qint64 kMmlMaxText = qint64(1) << 30;

// One value of a key line, as bytes of the archive's text.
struct TMmlWert {
    const char* data = nullptr;
    int size = 0;
};

class TObjMmlBase {
public:
    TObjMmlBase();

    // ---- flags ----
    void SetFileName(const QString& datei) { m_datei = datei; }
    const QString& FileName() const { return m_datei; }
    void SetPassword(const QString& kennwort) { m_kennwort = kennwort; }
    void SetCompressed(bool v) { m_compressed = v; }
    void SetScrambled(bool v) { m_scrambled = v; }
    void SetPlainText(bool v)
    {
        if (v)
            m_compressed = m_scrambled = false;
    }
    bool Compressed() const { return m_compressed; }
    bool Scrambled() const { return m_scrambled; }
    bool PlainText() const { return !m_compressed && !m_scrambled; }

    // ---- writing ----
    void NewArchive();
    void BeginSection(const QString& name);
    void EndSection();
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, qint64 value);
    void WriteFloat(const QString& key, double value);
    // Date and time as "DD.MM.YYYY HH:MM:SS" (milliseconds after a comma when there are any; the
    // time left out at midnight).
    void WriteDate(const QString& key, double tag);
    // Stores the lines in the form of the flags, replacing the file only once the new one is
    // complete. False with Fehler() on any failure.
    bool Write();

    // ---- reading ----
    // False with Fehler() when the file cannot be read or is damaged. A missing file reads as an
    // archive without lines. A wrong password sets WrongPassword() (reading is then True, without
    // lines).
    bool Read();
    // Reads the bytes of an archive file from memory, as Read does with a file's content.
    bool ReadBytes(const QByteArray& roh);
    // Reads the text of a plain archive from memory (as Read does for a plain file).
    void LoadText(const QByteArray& text);
    bool OpenSection(const QString& name);
    bool FindSubSection(const QString& name);
    bool FindNextSubSection();
    void CloseSubSection();
    bool ReadString(const QString& key, QString& value) const;
    bool ReadInteger(const QString& key, int& value) const;
    bool ReadFloat(const QString& key, double& value) const;
    // Every key line directly inside the innermost found section, in order: the key as written and
    // its value. The record mappers read a record with one pass.
    template <class F> void ForEachKey(F&& f) const;
    QString TextVon(TMmlWert w) const;
    static qint64 IntVon(TMmlWert w);
    static double FloatVon(TMmlWert w);
    // Day number of "DD.MM.YYYY[ HH:MM[:SS[,zzz]]]"; 0 (30.12.1899) when it is no date.
    static double DatumVon(TMmlWert w);
    // The strict forms for values that are booked: false (value 0) when the text is no date of the
    // years 1-9999, no finite number, or no plain amount of the program's range.
    static bool DatumStrikt(TMmlWert w, double& tag);
    static bool FloatStrikt(TMmlWert w, double& wert);
    static bool BetragStrikt(TMmlWert w, double& betrag);
    // The line number (from 1) of the text the value stands in; 0 when it is not part of the text.
    int ZeileVon(TMmlWert w) const;

    bool WrongPassword() const { return m_wrongPassword; }
    double Version() const { return m_version; }
    int LineCount() const { return int(m_zeilen.size()); }
    QString Line(int i) const;
    const QString& Fehler() const { return m_fehler; }
    // The serialised text as it stands (written lines, or the text read).
    const QByteArray& Text() const { return m_text; }

    // Escaping of values in archives of version 1.3.
    static void Escape(const QString& value, QByteArray& out);
    static QString Unescape(const QByteArray& raw);

private:
    struct TZeile {
        int start = 0, len = 0;
        std::int8_t delta = 0;
    };
    struct TCursor {
        int rangeStart = 0, rangeEnd = 0, cur = 0, start = 0, end = 0;
        QByteArray name;
    };
    void Index();
    bool Enthaelt(int zeile, const QByteArray& muster) const;
    bool FindeWert(const QString& key, TMmlWert& w) const;
    // The line without its leading and trailing blanks and control characters.
    static void Trimme(const char* s, int& a, int& e)
    {
        while (a < e && static_cast<unsigned char>(s[a]) <= ' ')
            ++a;
        while (e > a && static_cast<unsigned char>(s[e - 1]) <= ' ')
            --e;
    }
    void Bereich(int& von, int& bis) const;
    bool LiesContainer(const QByteArray& datei);
    void Leeren();
    bool Fail(const QString& text);
    void Schluessel(const QString& key);

    QString m_datei, m_kennwort, m_fehler;
    bool m_compressed = false, m_scrambled = false, m_wrongPassword = false, m_utf8 = true, m_escaped = true;
    double m_version = 1.0;
    QByteArray m_text;
    std::vector<TZeile> m_zeilen;
    QStringList m_offen;
    // Top-level cursor.
    int m_cur = 0, m_start = 0, m_end = 0;
    bool m_eof = false;
    std::vector<TCursor> m_subs;
};

template <class F> void TObjMmlBase::ForEachKey(F&& f) const
{
    int von = 0, bis = 0;
    Bereich(von, bis);
    int tiefe = 0;
    for (int i = von; i < bis; ++i) {
        const TZeile& z = m_zeilen[size_t(i)];
        tiefe += z.delta;
        if (tiefe != 0 || z.delta != 0)
            continue;
        const char* s = m_text.constData() + z.start;
        int a = 0, e = z.len;
        Trimme(s, a, e);
        if (e - a < 3 || s[a] != '[')
            continue;
        int c = a + 1;
        while (c < e && s[c] != ':')
            ++c;
        if (c > e - 2)
            continue;
        f(TMmlWert{s + a + 1, c - a - 1}, TMmlWert{s + c + 1, e - 1 - (c + 1)});
    }
}

// The two 64-byte rows of the old scrambled form: settings of the installation (value names
// "MmlZeile1" and "MmlZeile2" below the built-in passwords' key), with the rows every installation
// shipped as default.
QByteArray MmlZeile(int n);

// The XOR scrambling of the old container form, position and row carried across calls. Reading
// chooses the next row from the stored byte before it is unscrambled, writing after.
struct TMmlXor {
    QByteArray zeile1, zeile2;
    int pos = 0;
    bool ersteZeile = true;
    explicit TMmlXor(const QString& kennwort);
    void Anwenden(char* data, qsizetype n, bool schreiben);
};

} // namespace px::exchange
