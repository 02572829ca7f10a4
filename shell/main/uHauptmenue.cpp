#include "shell/main/uHauptmenue.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace px::shell {

namespace {

using P = TMenuPunkt;

P B(const char* name, const char* caption, const char* shortcut = "")
{
    return {P::Befehl, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromLatin1(shortcut), {}};
}
P T() { return {P::Trenner, {}, {}, {}, {}}; }
P U(const char* name, const char* caption, QList<P> unter)
{
    return {P::Untermenue, QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(unter)};
}

QList<P> Videos()
{
    QList<P> l{B("mVideoeinfuehrungen", "&Alle Kapitel")};
    const char* namen[] = {"mVideoWillkommen",         "mVideoOnlinzIzoduziI",    "mVideoOnlinzIzoduziII",
                           "mVideoBuchungenueberpruefen", "mVideoKategoriennutzen", "mVideoKostenanalyse",
                           "mVideoEinnahmenAusgaben",  "mVideoRegelmaessigeZahlungen", "mVideoFinanzprognose",
                           "mVideoEigenheim",          "mVideoAusgabenkontrolle", "mVideoDokumente"};
    const char* titel[] = {"Willkommen",          "Online-Banking (Teil 1)", "Online-Banking (Teil 2)", "Buchungen überprüfen",
                           "Kategorien nutzen",   "Kostenanalyse",           "Einnahmen und Ausgaben",  "Regelmäßige Zahlungen",
                           "Finanzprognose",      "Eigenheim",               "Ausgabenkontrolle",       "Dokumente"};
    // Chapters 1 to 9 by their digit, the others by a letter of their own.
    const char* kuerzel[] = {"&1 ", "&2 ", "&3 ", "&4 ", "&5 ", "&6 ", "&7 ", "&8 ", "&9 ", "10 ", "11 ", "12 "};
    const char* mitBuchstabe[] = {"&Eigenheim", "Ausgaben&kontrolle", "&Dokumente"};
    for (int i = 0; i < 12; ++i)
        l << P{P::Befehl, QString::fromLatin1(namen[i]),
               QString::fromUtf8(kuerzel[i]) + QString::fromUtf8(i < 9 ? titel[i] : mitBuchstabe[i - 9]), {}, {}};
    return l;
}

QList<P> Baue()
{
    return {
        U("mItemDatei", "&Datei",
          {U("mItemNeu", "&Neu",
             {B("mNeueDatenbank", "&Datenbank...", "Ctrl+N"), B("mNeuesKonto", "&Konto/Depot..."),
              B("mNeuesHaushaltsbuch", "&Haushaltsbuch..."), B("mNeuerAuftrag", "&Überweisung..."), B("mNeueOrder", "&Order..."),
              B("mNeuesDokument", "Doku&ment..."), B("mNeuBenzin", "&Benzinquittung..."), B("mNeueAdresse", "&Adresse...")}),
           B("mOeffnen", "Ö&ffnen...", "Ctrl+O"), B("mBspDBOeffnen", "Bei&spieldatenbank öffnen"), T(),
           B("mSichernUnter", "Speichern &unter..."), B("mUmbenennen", "Umbenennen / Speicher&ort ändern..."),
           B("mKennwort", "&Kennwort ändern..."), T(), B("mImportieren", "&Importieren..."),
           U(kMenueExport, "&Exportieren",
             {B("mExportieren", "Export-&Assistent..."), B("mExportierenQIF", "&QIF-Datei..."),
              B("mExportierenArch", "&Buchungen archivieren..."), B("mExportierenSage", "&Sage KHK...")}),
           U(kMenueDruck, "&Drucken", {B("mDrucken", "&Seite drucken...", "Ctrl+P"), B("mDruckereinrichtung", "Drucker&einrichtung...")}),
           B(kMenuePdf, "&PDF Ausgabe"), T(), P{P::Zuletzt, {}, {}, {}, {}}, T(), B("mBeenden", "&Beenden", "Ctrl+Q")}),
        U(kMenueAnsicht, "&Ansicht", {B("mZurueck", "&Zurück"), B("mVor", "&Vor")}),
        U("mItemWechseln", "&Wechseln zu",
          {B("mFinanzCenter", "&Startseite"), B("mBuchungsCenter", "&Buchungen"), B("mDepotCenter", "&Portfolio"),
           B("mWertpapieruebersicht", "&Wertpapierübersicht"), B("mKontenverwaltung", "&Konten"), B("mAusgangskorb", "&Onlinecenter"), T(),
           B("mAdressuebersicht", "&Adressen"), B("mKategorienuebersicht", "Ka&tegorien"), B("mAutomatismen", "&Regelverwaltung"),
           B("mDokumentenverwaltung", "&Dokumente"), B("mZahlungskalender", "Za&hlungskalender"), T(), B("MFahrzeuge", "&Fahrzeugkosten"),
           B("MStromWasserHeizung", "Strom, Wasser, H&eizung")}),
        U("mItemZahlungsverkehr", "&Zahlungsverkehr",
          {B("mUeberweisung", "&Überweisung..."), B("mLastschrift", "&Lastschrift..."), B("mTerminueberweisung", "&Terminüberweisung..."),
           B("mDauerauftrag", "&Dauerauftrag..."), B("mEUUeberweisung", "&EU-Überweisung..."), B("mNeueePayAuftrag", "E-&Mail-Auftrag..."),
           T(), B("mAusgabe", "&Ausgabe erfassen..."), B("mEinnahme", "Ei&nnahme erfassen..."), B("mGutschrift", "&Gutschrift erfassen..."),
           T(), B("mScheck", "S&check drucken..."), B("mQuittung", "&Quittungsblock..."), T(), B("mRegelmBuch", "&Regelmäßige Zahlung..."),
           B("mTerminuebersicht", "&Zahlungsverwaltung"), B("mNeuerTermin", "Neuer Term&in..."), T(),
           B("Kontoauszügeholen", "Kontoauszüge &holen..."), B("mAlleKontenAktualisieren", "Alle Konten a&ktualisieren..."),
           B("mAktiveAuftraegesenden", "Akti&ve Aufträge senden"), B("mMitteilunganBank", "Mitteilung an &Bank..."),
           B("mBankpostfach", "Bank&postfach")}),
        U("mItemPlanung", "&Planung",
          {B("mPlanungUebersicht", "&Übersicht"), B("mBudget", "&Budget"), B("mPrognose", "&Prognose"), B("mHaushaltsplan", "&Haushaltsplan"),
           B("mFinanzierungen", "&Finanzierung"), B("mAssistentRegelmaessigeBuchungen", "Haushaltsplan-Ass&istent..."), T(),
           B("mGehaltsrechner", "&Gehaltsrechner..."), B("mSteuerVorschau", "&Steuervorschau..."),
           B("mFoerderrechner", "Fö&rderrechner"), B("mAltersvorsorge", "&Altersvorsorge")}),
        U("mItemAuswertung", "A&uswertung",
          {B("mUebersichtAuswertung", "&Übersicht"), T(), B("mAuswertungNachKategorie", "Nach &Kategorien"),
           B("mAuswertungKontosaldenverlauf", "Kontosal&denverlauf"),
           B("mAuswertungEinnahmenAusgabenMonatsvergleich", "M&onatsvergleich Einnahmen/Ausgaben"),
           B("mAuswertungWievielMonat", "&Wie viel pro Monat?"), B("mAuswertungFahrzeugMonatlicheKosten", "Fahrzeugkosten &pro Monat"),
           B("mAuswertungNebenkostenVerbrauchProMonat", "&Nebenkosten pro Monat"), T(),
           B("mVBerichte", "&Einnahmen/Ausgaben"), B("mVermgen", "&Vermögen"), B("mVerbindlichkeiten", "Verb&indlichkeiten"),
           B("mVergleiche", "Ver&gleiche"), B("mBusiness", "&Business"), B("mMonatsJahresabschlsse", "&Monats-/Jahresabschlüsse"),
           B("mMeineBerichte", "Meine &Auswertungen"), B("mVerbrauchsdatenFahrzeug", "&Fahrzeuge"),
           B("mVerbrauchsdatenSWH", "&Strom, Wasser, Heizung")}),
        U("mItemExtras", "E&xtras",
          {B("mOptionen", "&Optionen..."), B("mDatentresor", "&Datentresor..."), B("mDatensicherung", "Daten&sicherung..."),
           B("mSicherheit", "S&icherheitseinstellungen..."), T(), B("mKontoabgleich", "Konto&abgleich..."), T(),
           B("mBankauswahl", "&Bank suchen..."), B("mKursakt", "&Kurse..."), B("mZinskonditionen", "&Zinskonditionen aktualisieren..."),
           T(), B("mSchnellerfassungAktivieren", "Schnell&erfassung aktivieren..."),
           B("mSchnellerfassung", "Schnellerfassung: Daten &übernehmen..."), T(), B("mInternetEinstellungen", "I&nternet-Einstellungen..."),
           B("mProgrammaktualisieren", "&Programm aktualisieren..."), B("mTipDesTages", "&Tipp des Tages")}),
        U("mItemHilfe", "&Hilfe",
          {B("mHilfeSeite", "&Hilfe zu dieser Seite", "F1"), B("mInhalt", "&Inhalt"), B("mTutor", "&Letzten Tutor-Tipp anzeigen"),
           U("mItemVideos", "&Videoeinführungen", Videos()), B("mHandbuchPdf", "Hand&buch (PDF)"), T(), B("mOnlineHilfe", "&Online-Hilfe..."),
           B("mWebService", "&Web-Service"), B("mSupport", "&Support"), B("mHilfeSupport", "Su&pport..."), T(),
           B("mInfo", "I&nfo...")}),
    };
}

void Fuellen(QMenu* menu, const QList<P>& punkte, const std::function<void(const QString&)>& klick, int& zuletzt)
{
    for (const P& p : punkte) {
        switch (p.art) {
        case P::Trenner:
            menu->addSeparator();
            break;
        case P::Untermenue: {
            QMenu* sub = menu->addMenu(p.caption);
            sub->setObjectName(p.name + QStringLiteral("Menu"));
            sub->menuAction()->setObjectName(p.name);
            Fuellen(sub, p.unter, klick, zuletzt);
            break;
        }
        case P::Zuletzt:
            // The five recent databases; the window shows those it has.
            for (int i = 1; i <= 5; ++i) {
                QAction* a = menu->addAction(QString());
                a->setObjectName(QStringLiteral("ElMenuItem%1").arg(++zuletzt));
                a->setVisible(false);
                QObject::connect(a, &QAction::triggered, a, [a, klick] { klick(a->objectName()); });
            }
            break;
        case P::Befehl: {
            QAction* a = menu->addAction(p.caption);
            a->setObjectName(p.name);
            if (!p.shortcut.isEmpty())
                a->setShortcut(QKeySequence(p.shortcut, QKeySequence::PortableText));
            // The PDF item runs the page's own PDF anchor, connected by the work area.
            if (p.name != QLatin1String(kMenuePdf))
                QObject::connect(a, &QAction::triggered, a, [name = p.name, klick] { klick(name); });
            break;
        }
        }
    }
}

void Sammeln(const QList<P>& punkte, QStringList& out)
{
    for (const P& p : punkte) {
        if (p.art == P::Befehl && p.name != QLatin1String(kMenuePdf) && p.name != QLatin1String("mHilfeSeite"))
            out << p.name;
        Sammeln(p.unter, out);
    }
}

} // namespace

const QList<TMenuPunkt>& Hauptmenue()
{
    static const QList<TMenuPunkt> menue = Baue();
    return menue;
}

void BaueHauptmenue(QMenuBar* bar, const std::function<void(const QString&)>& klick)
{
    int zuletzt = 0;
    for (const P& top : Hauptmenue()) {
        QMenu* m = bar->addMenu(top.caption);
        m->setObjectName(top.name + QStringLiteral("Menu"));
        m->menuAction()->setObjectName(top.name);
        Fuellen(m, top.unter, klick, zuletzt);
    }
}

QStringList MenueBefehle()
{
    QStringList out;
    Sammeln(Hauptmenue(), out);
    return out;
}

} // namespace px::shell
