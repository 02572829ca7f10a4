/*
 * Loads the user's settings from their rows into memory, answers reads by entry name and writes
 * changes back. A fixed list gives each setting its group, kind, default and rule. Laden copies
 * the rows into m_lines as text and decodes them into m_values, which the setters change.
 * Speichern compares the two, inserts missing rows, updates the rest in one transaction and loads
 * again. The vault password is special: clear in m_values, sealed in its row.
 */
#include "entities/settings/uObjUser.h"

#include "data/database/uDzoDatabase.h"
#include "data/crypto/uObjCoding.h"
#include "data/sql/uVXTransaction.h"
#include "entities/settings/uDzoUserDaten.h"
#include "entities/settings/uTresorSiegel.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/ProgramPaths.h"
#include "base/uObjParam.h"

#include <QDate>
#include <QDir>
#include <cmath>
#include <QFileInfo>

namespace px {

namespace {

using S = TUserSetting;
constexpr const char* U = "User";
constexpr const char* D = "DRUCKEN";
const QString kTresor = QStringLiteral("Datentresorkennwort");

// Entry names must differ across both groups, since m_values and Find go by the entry alone. The
// entry pointers are string literals, so they outlive the loops that build the list.
std::vector<TUserSetting> BuildSettings()
{
    std::vector<TUserSetting> v;
    for (const char* e : {"AutoBackUp", "DatenbankPacken", "crypting", "compressing", "CheckForUpdate", "DtKennwortCrypted",
                          "SymbolleisteErweitert", "DisconnectOnline", "Vollbild", "CreateKorrektur", "Verbindung", "GridZeigen",
                          "KategorieAuswahlAlphaOrder", "KursAktAusfuehren", "SaldoBerechnung", "Logging", "Hervorheben", "Rechner",
                          "TransaktProtokoll", "BoerseAktualisieren", "AlsGelesen", "Virtuell", "SplitterMenuSnapped",
                          "SplitterHilfeSnapped", "DMSMultipleOrdner", "DMSVerknuepfung", "DMSZeigeDetails", "DontUseEmbeddedHelp",
                          "Startseite", "AutoHeight", "AuftragDetailsAnzeigen", "IsBeispielDB"})
        v.push_back({U, e, S::Bool, false});
    for (const char* e : {"CheckForInfo", "BuchungTestEmpf", "AssiStart", "ShowStartupTips", "ShowTutorTips", "KalenderDetailsAnzeigen"})
        v.push_back({U, e, S::Bool, true, S::TrueUnlessZero});
    // The three rules differ on an existing row with empty text: TrueWhenAbsent reads it as false,
    // TrueWhenEmpty and TrueUnlessZero as true.
    v.push_back({U, "HilfePanelVisible", S::Bool, true, S::TrueWhenAbsent});
    v.push_back({U, "BLZKtoNrPruefen", S::Bool, true, S::TrueWhenEmpty});
    v.push_back({U, "OnlineExperte", S::Bool, true, S::AlwaysTrue});
    for (const char* e : {"FensterTop", "FensterHoehe", "FensterBreite", "FensterLinks", "Vorlauf", "QuittungsNummer", "Detailansicht",
                          "Kursaktualisierung", "PortFolioAnsicht", "AusstehendeZahlungen", "SplitterMenuCtrlWidth",
                          "SplitterHilfeCtrlWidth", "BudgetAssistent", "SteuerJahr", "Belegdrucken", "InfoCenterOption", "AutoUmbuchung",
                          "SchaltzentraleFooter", "DefaultStartZahlung", "WPKursZeitraum", "LastBackupCount", "TotalLoginCount"})
        v.push_back({U, e, S::Int, 0});
    v.push_back({U, "AnzBackupDateien", S::Int, 5, S::MinZero});
    v.push_back({U, "OnlineProtokollTage", S::Int, 120});
    v.push_back({U, "ExportPDF", S::Int, 207});
    v.push_back({U, "HilfePanelWidth", S::Int16, 200});
    v.push_back({U, "KalenderDetailsHeight", S::Int, 120});
    v.push_back({U, "CheckTrandorUpdate", S::Int, 1});
    v.push_back({U, "SteuerHinweisNichtAnzeigen", S::Int, 1});
    v.push_back({U, "SplitterBuchungPos", S::Float, -1.0});
    v.push_back({U, "DMSOrdnerWidth", S::Float, 0.25});
    v.push_back({U, "DMSDetailsHeight", S::Float, 0.33});
    v.push_back({U, "DMSPreviewWidth", S::Float, 0.5});
    v.push_back({U, "DMSKeywordsHeight", S::Float, 0.5});
    for (const char* e : {"Benutzername", "Datenbank", "Passwort", "Datentresorname", "Datentresorkennwort", "BiometrieMouse",
                          "LetzteePayEMail", "DefaultKontoAuftrag", "DefaultOfflineKontoAuftrag", "DefaultKontoBuchungsC",
                          "BudgetSettings", "BudgetEinnahmen", "BackupPfad", "DokumentPfad", "DMSQuelle", "LastInfoXML",
                          "BudgetStartseite", "BudgetStartseite2", "BudgetStartseite3", "LastBackupFilename", "SchnelleingabeGUID"})
        v.push_back({U, e, S::Text, QString()});
    v.push_back({U, "LastschriftTyp", S::Text, QString(), S::ReadOnly});
    v.push_back({U, "ErstelltMitVersion", S::Text, QStringLiteral("06.00.00"), S::VersionText});
    v.push_back({U, "DatumKontoAuszug", S::Date, 0.0});
    v.push_back({U, "LastBackupDate", S::Date, 0.0});
    v.push_back({D, "GrosseSchrift", S::Bool, false});
    for (const char* e : {"DefaultScheck", "DefaultLast", "nBlattx", "nBlatty", "Orientierung", "Druckerindex", "OffSetX", "OffSetY", "Typ"})
        v.push_back({D, e, S::Int, 0});
    v.push_back({D, "DefaultUeber", S::Int, 1});
    // The general sheet prints in colour: a choice of its own, apart from the position correction.
    v.push_back({D, "Farbdruck", S::Bool, false});
    v.push_back({D, "Bezeichnung", S::Text, QString()});
    return v;
}

QString Key(const char* entry) { return QString::fromLatin1(entry).toLower(); }

// Fifteen significant digits and a decimal comma: 0.25 becomes "0,25". The text need not hold the
// exact double, so SameAsStored compares rounded values.
QString FloatText(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString DateText(double v, bool withTime)
{
    const QDateTime dt = dateTimeFromDayNumber(v);
    if (!withTime || dt.time() == QTime(0, 0))
        return formatDate(v);
    return formatDate(v) + dt.time().toString(QStringLiteral(" hh:mm:ss"));
}

// Sets v to 0 when the text is no whole number, so a caller with another default must test the
// result.
bool IntText(const QString& t, int& v)
{
    bool ok = false;
    v = t.trimmed().toInt(&ok);
    return ok;
}

TDzoUserDaten* GlobalRows() { return GlobalDzoAs<TDzoUserDaten>(GlobalDzo::UserDaten); }

} // namespace

const std::vector<TUserSetting>& TObjUser::Settings()
{
    static const std::vector<TUserSetting> settings = BuildSettings();
    return settings;
}

// Until the first Laden the values are the list's defaults, so the typed getters already answer.
// TDrucken only keeps the reference here and reads nothing yet.
TObjUser::TObjUser() : m_drucken(new TDrucken(*this))
{
    for (const TUserSetting& s : Settings())
        m_values.insert(Key(s.entry), s.def);
    m_values.insert(QStringLiteral("lastschrifttyp"), QString());
}

TObjUser::~TObjUser() { delete m_drucken; }

const TUserSetting* TObjUser::Find(const QString& entry) const
{
    for (const TUserSetting& s : Settings())
        if (entry.compare(QLatin1String(s.entry), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// The trailing '=' is part of the search text, so "User-BudgetStartseite=" does not hit the row of
// BudgetStartseite2. The result is the first match, or -1, which Read, SameAsStored and Speichern
// take as an absent row.
int TObjUser::LineIndex(const char* group, const char* entry) const
{
    const QString name = QString::fromLatin1(group) + QLatin1Char('-') + QString::fromLatin1(entry) + QLatin1Char('=');
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].startsWith(name, Qt::CaseInsensitive))
            return i;
    return -1;
}

namespace {
QString LineValue(const QString& line) { return line.mid(line.indexOf(QLatin1Char('=')) + 1); }
} // namespace

// Decodes a row's text by kind and rule. Speichern also passes line -1 on purpose, to learn what a
// setting reads as without a row.
QVariant TObjUser::Read(const TUserSetting& s, int line) const
{
    const bool present = line >= 0;
    const QString t = present ? LineValue(m_lines[line]) : QString();
    switch (s.kind) {
    case S::Bool:
        switch (s.rule) {
        case S::TrueUnlessZero: return t != QLatin1String("0");
        case S::TrueWhenAbsent: return present ? t == QLatin1String("-1") : true;
        case S::TrueWhenEmpty: return t == QLatin1String("-1") || t.isEmpty();
        case S::AlwaysTrue: return true;
        default: return present ? t == QLatin1String("-1") : s.def.toBool();
        }
    case S::Int:
    case S::Int16: {
        int v;
        if (!present || !IntText(t, v))
            v = s.def.toInt();
        // Wraps to 16 bits, so a stored 40000 reads as -25536. SetValue narrows in the same way,
        // which keeps memory and a reload equal.
        if (s.kind == S::Int16)
            v = qint16(v);
        // Every number below 1 reads as 0, including the -1 that WriteForm stores for zero.
        if (s.rule == S::MinZero && v < 1)
            v = 0;
        return v;
    }
    case S::Float: return present ? StrToFloatDefTS(t, s.def.toDouble()) : s.def.toDouble();
    case S::Date: return present ? TextZuDatumZeit(t, 0) : 0.0;
    case S::Text:
        // An absent text row reads as empty, not as def, unless the rule is VersionText. A new
        // Text setting with a default of its own needs that rule too.
        if (s.rule == S::VersionText && t.isEmpty())
            return s.def;
        return t;
    }
    return s.def;
}

// Rebuilds m_lines and m_values from the rows, so setter changes not yet saved are lost. With no
// rows object at all, each setting takes its absent-row value.
void TObjUser::Laden(TDzoUserDaten* rows)
{
    if (!rows)
        rows = GlobalRows();
    m_lines.clear();
    if (rows) {
        // Rows changed by UpdateWert are not in the object's result until it reads again.
        rows->Refresh();
        rows->First();
        while (!rows->GetEof()) {
            // LineIndex searches this form and Speichern splits it at the first '-' and the next
            // '=', which works only while group names hold no dash.
            m_lines << rows->GetGruppe() + QLatin1Char('-') + rows->GetEintrag() + QLatin1Char('=') + rows->GetWert();
            rows->Next();
        }
    }
    for (const TUserSetting& s : Settings())
        m_values.insert(Key(s.entry), Read(s, LineIndex(s.group, s.entry)));

    // Turns the switch into a hidden help panel and clears it, in memory only; the next Speichern
    // writes both.
    if (GetDontUseEmbeddedHelp()) {
        m_values.insert(QStringLiteral("hilfepanelvisible"), false);
        m_values.insert(QStringLiteral("dontuseembeddedhelp"), false);
    }
    ObjParam().SetLogging(GetLogging());
    if (OnShowTutorTips)
        OnShowTutorTips(GetShowTutorTips());

    // The vault password: older files kept it in the clear; it is sealed at the first load.
    if (!GetDtKennwortCrypted() && !m_sealing) {
        // Set before the save, so that the flag is stored along with the sealed password. The
        // Laden at the end of Speichern then decodes the password, which leaves this outer call
        // nothing to do but return.
        SetDtKennwortCrypted(true);
        // Keeps the nested Laden from starting another save if the flag still reads as false,
        // which would recurse without end.
        m_sealing = true;
        try {
            Speichern(rows);
        } catch (...) {
            m_sealing = false;
            throw;
        }
        m_sealing = false;
        return;
    }
    // Decoding waits until m_values is filled, because the form in parentheses needs Passwort as
    // its key. Braces mark a seal, parentheses RC4 hex under that password, and other text RC4 hex
    // under TresorAltSchluessel.
    const QString stored = GetText(kTresor);
    QString plain;
    if (entities::IsTresorSiegel(stored))
        entities::OpenTresorSiegel(stored, plain);
    else if (stored.size() > 1 && stored.startsWith(QLatin1Char('(')) && stored.endsWith(QLatin1Char(')')))
        plain = RC4HexDecrypt(stored.mid(1, stored.size() - 2), GetPasswort());
    else if (!stored.isEmpty())
        plain = RC4HexDecrypt(stored, entities::TresorAltSchluessel());
    m_values.insert(kTresor.toLower(), plain);
}

// Compares with the stored text, not with the defaults: for booleans, integers and text an absent
// row counts as false, 0 or empty. AnzBackupDateien at its default of 5 without a row therefore
// differs and gets a row at the next save.
bool TObjUser::SameAsStored(const TUserSetting& s, const QVariant& value, int line) const
{
    const QString t = line >= 0 ? LineValue(m_lines[line]) : QString();
    switch (s.kind) {
    case S::Bool: return value.toBool() == (t == QLatin1String("-1"));
    case S::Int:
    case S::Int16: {
        int v;
        if (!IntText(t, v))
            v = 0;
        return value.toInt() == v;
    }
    // Compares to nine decimals, which absorbs what FloatText rounds off, so an untouched setting
    // is not rewritten at each save.
    case S::Float: return std::llround(value.toDouble() * 1e9) == std::llround(StrToFloatDefTS(t, 0) * 1e9);
    case S::Date: return value.toDouble() == TextZuDatumZeit(t, nowDayNumber());
    case S::Text: return value.toString() == t;
    }
    return false;
}

QString TObjUser::WriteForm(const TUserSetting& s, const QVariant& value, bool newRow) const
{
    switch (s.kind) {
    case S::Bool: return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case S::Int:
    case S::Int16:
        if (s.rule == S::MinZero && value.toInt() <= 0)
            return QStringLiteral("-1");
        return QString::number(value.toInt());
    case S::Float: return FloatText(value.toDouble());
    case S::Date: return DateText(value.toDouble(), newRow);
    case S::Text: return value.toString();
    }
    return QString();
}

// Sorts the settings in one walk: unchanged ones leave m_lines, absent ones are inserted at once,
// changed ones get new text in m_lines. The lines left over are then updated, among them those of
// read-only or unlisted entries, which are written back with their own value.
void TObjUser::Speichern(TDzoUserDaten* rows)
{
    if (!rows)
        rows = GlobalRows();
    if (!rows)
        return;
    TVXTransaction tx(rows->GetDatabase());
    for (const TUserSetting& s : Settings()) {
        if (s.rule == S::ReadOnly)
            continue;
        // Looked up anew for each setting, because removeAt shifts the indexes of later lines.
        const int line = LineIndex(s.group, s.entry);
        QVariant value = m_values.value(Key(s.entry));
        if (s.rule == S::AlwaysTrue)
            value = true;
        QString text;
        bool same;
        if (QLatin1String(s.entry) == QLatin1String("Datentresorkennwort")) {
            // Never written in the clear: sealed, or left to the vault when no seal can be kept.
            const QString stored = line >= 0 ? LineValue(m_lines[line]) : QString();
            QString opened;
            // A seal that opens to the password in memory is left alone, which avoids a new seal
            // at each save. Other non-empty forms count as changed and go through
            // SealTresorKennwort.
            same = entities::IsTresorSiegel(stored) ? entities::OpenTresorSiegel(stored, opened) && opened == value.toString()
                                                     : stored.isEmpty() && value.toString().isEmpty();
            if (!same)
                text = entities::SealTresorKennwort(value.toString());
        } else {
            // Example: ShowTutorTips is switched off without a row. This compare sees false on
            // both sides, but Read(s, -1) gives true, so a row with "0" is inserted.
            same = SameAsStored(s, value, line);
            // A value that differs from its default needs a row even where the row-less compare finds
            // nothing to write (a setting with a default of true switched off).
            if (same && line < 0 && value != Read(s, -1))
                same = false;
            text = WriteForm(s, value, line < 0);
        }
        if (same) {
            if (line >= 0)
                m_lines.removeAt(line);
        } else if (line < 0) {
            rows->New();
            rows->SetGruppe(QString::fromLatin1(s.group));
            rows->SetEintrag(QString::fromLatin1(s.entry));
            rows->SetWert(text);
            rows->Post();
        } else {
            // Keep the row's own spelling of group and entry: the update finds it by them.
            const QString old = m_lines[line];
            m_lines[line] = old.left(old.indexOf(QLatin1Char('=')) + 1) + text;
        }
    }
    for (const QString& line : std::as_const(m_lines)) {
        const int dash = line.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        const int eq = line.indexOf(QLatin1Char('='), dash);
        if (eq < 0)
            continue;
        // For "User-Vorlauf=3" dash is 4 and eq is 12: group "User", entry "Vorlauf" (7 characters
        // from position 5), value "3".
        rows->UpdateWert(line.left(dash), line.mid(dash + 1, eq - dash - 1), line.mid(eq + 1));
    }
    tx.Commit();
    // m_lines has been used up as a work list, so it must be read again before the next compare.
    // This also picks up the rows inserted above.
    Laden(rows);
}

bool TObjUser::GetBool(const QString& entry) const { return m_values.value(entry.toLower()).toBool(); }
int TObjUser::GetInt(const QString& entry) const { return m_values.value(entry.toLower()).toInt(); }
double TObjUser::GetFloat(const QString& entry) const { return m_values.value(entry.toLower()).toDouble(); }
QString TObjUser::GetText(const QString& entry) const { return m_values.value(entry.toLower()).toString(); }
double TObjUser::GetDate(const QString& entry) const { return m_values.value(entry.toLower()).toDouble(); }
QVariant TObjUser::Value(const QString& entry) const { return m_values.value(entry.toLower()); }

// Unknown entries are dropped without a sign, so a misspelt name changes nothing. Kinds other than
// Int16 are stored as given, without conversion.
void TObjUser::SetValue(const QString& entry, const QVariant& value)
{
    const TUserSetting* s = Find(entry);
    if (!s)
        return;
    QVariant v = value;
    if (s->kind == S::Int16)
        v = int(qint16(value.toInt()));
    m_values.insert(entry.toLower(), v);
}

// Only this setter notifies; SetValue with the same entry leaves OnShowTutorTips uncalled.
void TObjUser::SetShowTutorTips(bool v)
{
    SetValue(QStringLiteral("ShowTutorTips"), v);
    if (OnShowTutorTips)
        OnShowTutorTips(v);
}

// The parameter hides the flag from callers of this getter only; Speichern works on m_values and
// keeps the stored flag.
bool TObjUser::GetIsBeispielDB() const
{
    return !ObjParam().Exists(QStringLiteral("/ModifyBspDB")) && GetBool(QStringLiteral("IsBeispielDB"));
}

namespace {
QString WithSep(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
QString DefaultBackupPfad() { return WithSep(GetDatenbankPfad()) + QStringLiteral("Backup/"); }
} // namespace

QString TObjUser::GetBackupPfad() const
{
    const QString v = GetText(QStringLiteral("BackupPfad"));
    return v.isEmpty() ? DefaultBackupPfad() : WithSep(v);
}

// The default is stored as empty text, so the folder keeps following the data file. The compare
// ignores case and a missing last separator: with the data in /data, both /data/Backup and
// /data/backup/ count as the default.
void TObjUser::SetBackupPfad(const QString& folder)
{
    const bool isDefault = WithSep(folder).compare(DefaultBackupPfad(), Qt::CaseInsensitive) == 0;
    SetValue(QStringLiteral("BackupPfad"), isDefault ? QString() : folder);
}

// DatenbankDatei must be set before the default is asked for, since its file name goes into the
// folder name.
QString TObjUser::GetDokumentePfad() const
{
    const QString v = GetText(QStringLiteral("DokumentPfad"));
    if (!v.isEmpty())
        return WithSep(v);
    const QString name = QFileInfo(DatenbankDatei).fileName();
    return WithSep(GetDatenbankPfad()) + ChangeDbExt(name, QStringLiteral(".Dokumente")) + QLatin1Char('/');
}

TObjUser& ObjUser()
{
    static TObjUser user;
    return user;
}

} // namespace px
