#pragma once
// Tips of the day and tutor tips without the window: the tip list read from the tips file, which
// tips fit the user's data and page, which one is shown next, and how often each was shown
// (table TutorHistory).
#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace px::shell {

class TPXForm;

struct TTipp {
    int ID = 0;
    QString Caption, Text, Teaser, Image, Bedingung, FormWindow, MinStarts, MaxStarts;
    QString Konto, Depot, DemoDB, Online, DepotVerwaltung;
    int BereichID = 0;
    int Priority = 0;
    QDateTime ZuletztAngezeigt;
    std::optional<int> AnzahlAngezeigt;
};

namespace TippBereich {
constexpr int Ueberall = 1, TippDesTages = 2, Tutor = 3, NurAufAnfrage = 4;
}

// What the tips ask of the running program; the main window and the page history install theirs.
class TTippUmgebung {
public:
    virtual ~TTippUmgebung() = default;
    virtual int StartCounter();
    virtual bool IstBeispielDB();
    virtual bool HatGirokonto();
    virtual bool HatDepot();
    virtual bool ShowTutorTips();
    virtual bool ShowStartupTips();
    // Started with "/vntest": testers see each tip's number.
    virtual bool Testmodus();
    // The page being shown; null when it is no form of the form base.
    virtual TPXForm* AktuelleSeite() { return nullptr; }
    // The tutor timer runs or stops.
    virtual void TutorTimer(bool an) { (void)an; }
};

class TStartupTips {
public:
    explicit TStartupTips(std::shared_ptr<TTippUmgebung> umgebung = std::make_shared<TTippUmgebung>());

    // The tips file: a document element holding "Tips", each child of it one tip. A file that does
    // not load leaves the list empty.
    void LadeTipps(const QByteArray& xml);
    bool LadeTippsDatei(const QString& datei);
    // The shown counts from TutorHistory, which is filled from the priorities when it is empty.
    void LadeAnzahlen();
    const QList<TTipp>& Tipps() const { return m_tipps; }

    void SetTutorTipRequest(int id, bool alle);
    // Row numbers of the tips that fit the area (2 or 3) and page.
    QList<int> CollectTips(int bereich, const QString& seite);
    // A row among the least shown candidates (the requested tip when it is one); -1 without any.
    int ChooseTip(const QList<int>& kandidaten);
    bool CheckBedingung(const QString& bedingung, int id);
    // Counts the tip as shown in TutorHistory and in the list.
    void SetzeTipsAngezeigt(int zeile);
    // The tutor check for a page: the tip's ID or -1; at most one find every three minutes.
    int getTutorTips(const QString& seite, QString& teaser, QString& caption, QString& image, bool fensterSichtbar = false);
    QString LetzteTutorSeite() const { return m_letzteSeite; }

    void SetZufall(quint32 seed) { m_zufall.seed(seed); }
    TTippUmgebung& Umgebung() { return *m_umgebung; }

    // The tip text with its picture tags (any letter case) pointing at "idx:0", "idx:1", ...;
    // bilder gets the picture name of each in order.
    static QString ErsetzeBilder(const QString& text, QStringList& bilder);
    // Title in bold, a line break, an indent and the subtitle, in the mini-HTML of the text controls
    // (the texts' own angle brackets escaped).
    static QString HeaderText(const QString& titel, const QString& untertitel);

private:
    bool EvalSqlTerm(const QString& term, TPXForm* seite);
    static bool Flag(const QString& wert, bool zutreffend);

    std::shared_ptr<TTippUmgebung> m_umgebung;
    QList<TTipp> m_tipps;
    int m_requestId = 0;
    bool m_requestAlle = false;
    QDateTime m_letzterCheck;
    QString m_letzteSeite;
    QRandomGenerator m_zufall{QRandomGenerator::securelySeeded()};
};

} // namespace px::shell
