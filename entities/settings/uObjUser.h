/*
 * Offers the user's settings as named, typed accessors over one value store keyed by lower-case
 * entry name. The PX_USER macros turn a name into a getter and a setter that pass it as text to
 * TObjUser's general methods, and TDrucken does the same for the print settings through a
 * reference to its owner. Laden must run before the values reflect the rows, and a change lasts
 * only if Speichern follows before the next Laden.
 */
#pragma once
// The settings of the user of the open database, kept as rows of table Userdaten (group "User",
// print settings group "DRUCKEN"). Setters change the value only; Speichern writes what changed.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace px {

class TDzoUserDaten;

// One stored setting: group, entry, kind and the value an absent row reads as.
struct TUserSetting {
    // Date values are doubles holding a day number. Int16 is kept as an int but wrapped to 16 bits
    // on reading and on setting.
    enum Kind { Bool, Int, Int16, Text, Float, Date };
    // How a stored text reads (booleans) and how a value is written (special rows).
    enum Rule { Plain, TrueUnlessZero, TrueWhenAbsent, TrueWhenEmpty, AlwaysTrue, ReadOnly, MinZero, VersionText };
    // The list is filled by position, so the order of these fields matters. Group and entry must
    // outlive the list, as only the pointers are kept.
    const char* group;
    const char* entry;
    Kind kind;
    // Start value in m_values and, for numbers and plain booleans, the fallback of Read. Text
    // falls back to it only under VersionText, and a date without a row reads as 0.
    QVariant def;
    // A rule acts only with the kind that checks it: the True rules with Bool, MinZero with the
    // integers, VersionText with Text. Speichern itself looks at ReadOnly, whose value it does not
    // take from memory, and at AlwaysTrue, which it saves as true whatever memory holds.
    Rule rule = Plain;
};

// Declared ahead because TDrucken's inline methods need the whole of TObjUser, while TObjUser gets
// by with a pointer.
class TDrucken;

// Holds each stored setting twice: as row text in m_lines and as a value in m_values. The
// difference between them decides what Speichern writes.
class TObjUser {
public:
    TObjUser();
    ~TObjUser();
    // A copy would delete the same TDrucken twice, and that object refers back to its first owner.
    TObjUser(const TObjUser&) = delete;
    TObjUser& operator=(const TObjUser&) = delete;

    // The rows of the given object (the global one when none is given).
    void Laden(TDzoUserDaten* rows = nullptr);
    // Without a rows object, given or global, nothing is written. Otherwise it ends with a Laden,
    // so the values are replaced by what the rows then read as.
    void Speichern(TDzoUserDaten* rows = nullptr);

    // Every setting by entry name (without regard to case); the typed accessors below use them.
    bool GetBool(const QString& entry) const;
    int GetInt(const QString& entry) const;
    double GetFloat(const QString& entry) const;
    QString GetText(const QString& entry) const;
    double GetDate(const QString& entry) const;
    // Has no effect for an entry missing from Settings(), and calls no callback.
    void SetValue(const QString& entry, const QVariant& value);
    QVariant Value(const QString& entry) const;
    // The lines "group-entry=value" of the last load.
    const QStringList& LoadedLines() const { return m_lines; }
    // The list drives both load and save: an accessor whose entry is missing from it reads as
    // false, 0 or empty, and its setter does nothing.
    static const std::vector<TUserSetting>& Settings();

    // Called when "ShowTutorTips" was loaded or set (the main window's tutor timer follows it).
    std::function<void(bool)> OnShowTutorTips;
    // The open data file (for the default documents folder).
    QString DatenbankDatei;

// The argument is both method name and entry text: PX_USER_BOOL(Vollbild) makes GetVollbild and
// SetVollbild for entry "Vollbild". Renaming an argument therefore changes which setting is read.
#define PX_USER_BOOL(N)                                                                                                       \
    bool Get##N() const { return GetBool(QStringLiteral(#N)); }                                                             \
    void Set##N(bool v) { SetValue(QStringLiteral(#N), v); }
#define PX_USER_INT(N)                                                                                                        \
    int Get##N() const { return GetInt(QStringLiteral(#N)); }                                                               \
    void Set##N(int v) { SetValue(QStringLiteral(#N), v); }
#define PX_USER_TEXT(N)                                                                                                       \
    QString Get##N() const { return GetText(QStringLiteral(#N)); }                                                          \
    void Set##N(const QString& v) { SetValue(QStringLiteral(#N), v); }
#define PX_USER_FLOAT(N)                                                                                                      \
    double Get##N() const { return GetFloat(QStringLiteral(#N)); }                                                          \
    void Set##N(double v) { SetValue(QStringLiteral(#N), v); }
#define PX_USER_DATE(N)                                                                                                       \
    double Get##N() const { return GetDate(QStringLiteral(#N)); }                                                           \
    void Set##N(double v) { SetValue(QStringLiteral(#N), v); }

    PX_USER_BOOL(AutoBackUp)
    PX_USER_BOOL(DatenbankPacken)
    PX_USER_BOOL(crypting)
    PX_USER_BOOL(compressing)
    PX_USER_BOOL(CheckForUpdate)
    PX_USER_BOOL(DtKennwortCrypted)
    PX_USER_BOOL(SymbolleisteErweitert)
    PX_USER_BOOL(DisconnectOnline)
    PX_USER_BOOL(Vollbild)
    PX_USER_BOOL(CreateKorrektur)
    PX_USER_BOOL(Verbindung)
    PX_USER_BOOL(GridZeigen)
    PX_USER_BOOL(KategorieAuswahlAlphaOrder)
    PX_USER_BOOL(KursAktAusfuehren)
    PX_USER_BOOL(SaldoBerechnung)
    PX_USER_BOOL(Logging)
    PX_USER_BOOL(Hervorheben)
    PX_USER_BOOL(Rechner)
    PX_USER_BOOL(TransaktProtokoll)
    PX_USER_BOOL(BoerseAktualisieren)
    PX_USER_BOOL(AlsGelesen)
    PX_USER_BOOL(Virtuell)
    PX_USER_BOOL(SplitterMenuSnapped)
    PX_USER_BOOL(SplitterHilfeSnapped)
    PX_USER_BOOL(DMSMultipleOrdner)
    PX_USER_BOOL(DMSVerknuepfung)
    PX_USER_BOOL(DMSZeigeDetails)
    PX_USER_BOOL(DontUseEmbeddedHelp)
    PX_USER_BOOL(Startseite)
    PX_USER_BOOL(AutoHeight)
    PX_USER_BOOL(AuftragDetailsAnzeigen)
    PX_USER_BOOL(CheckForInfo)
    PX_USER_BOOL(BuchungTestEmpf)
    PX_USER_BOOL(AssiStart)
    PX_USER_BOOL(ShowStartupTips)
    bool GetShowTutorTips() const { return GetBool(QStringLiteral("ShowTutorTips")); }
    // Written out because it also calls OnShowTutorTips, which a macro setter would not do.
    void SetShowTutorTips(bool v);
    PX_USER_BOOL(KalenderDetailsAnzeigen)
    PX_USER_BOOL(HilfePanelVisible)
    PX_USER_BOOL(BLZKtoNrPruefen)
    bool GetOnlineExperte() const { return true; }
    // Ignored, as the value is fixed; Read and Speichern treat this entry as true as well.
    void SetOnlineExperte(bool) {}
    // False whenever the parameter /ModifyBspDB exists, whatever the row says.
    bool GetIsBeispielDB() const;

    PX_USER_INT(FensterTop)
    PX_USER_INT(FensterHoehe)
    PX_USER_INT(FensterBreite)
    PX_USER_INT(FensterLinks)
    PX_USER_INT(Vorlauf)
    PX_USER_INT(QuittungsNummer)
    PX_USER_INT(Detailansicht)
    PX_USER_INT(Kursaktualisierung)
    PX_USER_INT(PortFolioAnsicht)
    PX_USER_INT(AusstehendeZahlungen)
    PX_USER_INT(SplitterMenuCtrlWidth)
    PX_USER_INT(SplitterHilfeCtrlWidth)
    PX_USER_INT(BudgetAssistent)
    PX_USER_INT(SteuerJahr)
    PX_USER_INT(Belegdrucken)
    PX_USER_INT(InfoCenterOption)
    PX_USER_INT(AutoUmbuchung)
    PX_USER_INT(SchaltzentraleFooter)
    PX_USER_INT(DefaultStartZahlung)
    PX_USER_INT(WPKursZeitraum)
    PX_USER_INT(LastBackupCount)
    PX_USER_INT(TotalLoginCount)
    PX_USER_INT(AnzBackupDateien)
    PX_USER_INT(OnlineProtokollTage)
    PX_USER_INT(ExportPDF)
    PX_USER_INT(HilfePanelWidth)
    PX_USER_INT(KalenderDetailsHeight)
    PX_USER_INT(CheckTrandorUpdate)
    PX_USER_INT(SteuerHinweisNichtAnzeigen)

    PX_USER_FLOAT(SplitterBuchungPos)
    PX_USER_FLOAT(DMSOrdnerWidth)
    PX_USER_FLOAT(DMSDetailsHeight)
    PX_USER_FLOAT(DMSPreviewWidth)
    PX_USER_FLOAT(DMSKeywordsHeight)

    PX_USER_TEXT(Benutzername)
    PX_USER_TEXT(Datenbank)
    PX_USER_TEXT(Passwort)
    PX_USER_TEXT(Datentresorname)
    // The vault password in memory; stored sealed (see Speichern).
    QString GetDatentresorKennwort() const { return GetText(QStringLiteral("Datentresorkennwort")); }
    void SetDatentresorKennwort(const QString& v) { SetValue(QStringLiteral("Datentresorkennwort"), v); }
    PX_USER_TEXT(BiometrieMouse)
    PX_USER_TEXT(LetzteePayEMail)
    PX_USER_TEXT(DefaultKontoAuftrag)
    PX_USER_TEXT(DefaultOfflineKontoAuftrag)
    PX_USER_TEXT(DefaultKontoBuchungsC)
    PX_USER_TEXT(BudgetSettings)
    PX_USER_TEXT(BudgetEinnahmen)
    PX_USER_TEXT(DMSQuelle)
    PX_USER_TEXT(LastInfoXML)
    PX_USER_TEXT(BudgetStartseite)
    PX_USER_TEXT(BudgetStartseite2)
    PX_USER_TEXT(BudgetStartseite3)
    QString GetLastschriftTyp() const { return GetText(QStringLiteral("LastschriftTyp")); }
    PX_USER_TEXT(LastBackupFilename)
    PX_USER_TEXT(SchnelleingabeGUID)
    PX_USER_TEXT(ErstelltMitVersion)
    PX_USER_DATE(DatumKontoAuszug)
    PX_USER_DATE(LastBackupDate)

    // Folders with a trailing separator; the defaults lie beside the data file.
    QString GetBackupPfad() const;
    void SetBackupPfad(const QString& folder);
    QString GetDokumentePfad() const;
    // Kept as given; GetDokumentePfad adds the separator.
    void SetDokumentPfad(const QString& folder) { SetValue(QStringLiteral("DokumentPfad"), folder); }

    TDrucken& Drucken() { return *m_drucken; }

private:
    const TUserSetting* Find(const QString& entry) const;
    int LineIndex(const char* group, const char* entry) const;
    QVariant Read(const TUserSetting& s, int line) const;
    bool SameAsStored(const TUserSetting& s, const QVariant& value, int line) const;
    QString WriteForm(const TUserSetting& s, const QVariant& value, bool newRow) const;

    // One line per row after Laden; Speichern uses it up as a work list and then has it reloaded.
    QStringList m_lines;
    QHash<QString, QVariant> m_values; // by entry in lower case
    bool m_sealing = false;            // the first load's save is running
    // Owned, and deleted in the source file, where TDrucken is a complete type.
    TDrucken* m_drucken;
};

// The print settings (group "DRUCKEN"); they live in the same values as the user settings.
class TDrucken {
public:
    // Keeps a plain reference, so it must not outlive the TObjUser that made it.
    explicit TDrucken(TObjUser& user) : m_user(user) {}
// Works like the macros above, but through m_user. The group is not passed on, so a print entry
// must not share its name with an entry of group "User".
#define PX_DRUCK_INT(N)                                                                                                       \
    int Get##N() const { return m_user.GetInt(QStringLiteral(#N)); }                                                        \
    void Set##N(int v) { m_user.SetValue(QStringLiteral(#N), v); }
    bool GetGrosseSchrift() const { return m_user.GetBool(QStringLiteral("GrosseSchrift")); }
    void SetGrosseSchrift(bool v) { m_user.SetValue(QStringLiteral("GrosseSchrift"), v); }
    bool GetFarbdruck() const { return m_user.GetBool(QStringLiteral("Farbdruck")); }
    void SetFarbdruck(bool v) { m_user.SetValue(QStringLiteral("Farbdruck"), v); }
    PX_DRUCK_INT(DefaultScheck)
    PX_DRUCK_INT(DefaultLast)
    PX_DRUCK_INT(DefaultUeber)
    PX_DRUCK_INT(nBlattx)
    PX_DRUCK_INT(nBlatty)
    PX_DRUCK_INT(Orientierung)
    PX_DRUCK_INT(Druckerindex)
    PX_DRUCK_INT(OffSetX)
    PX_DRUCK_INT(OffSetY)
    PX_DRUCK_INT(Typ)
    QString GetBezeichnung() const { return m_user.GetText(QStringLiteral("Bezeichnung")); }
    void SetBezeichnung(const QString& v) { m_user.SetValue(QStringLiteral("Bezeichnung"), v); }
#undef PX_DRUCK_INT

private:
    TObjUser& m_user;
};

#undef PX_USER_BOOL
#undef PX_USER_INT
#undef PX_USER_TEXT
#undef PX_USER_FLOAT
#undef PX_USER_DATE

// The one instance for the whole run.
TObjUser& ObjUser();

} // namespace px
