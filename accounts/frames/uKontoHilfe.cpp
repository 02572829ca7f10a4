/*
 * Finds the German help text for a page heading and a number and puts it into a help panel. A
 * heading may come plain or with the decoration added here; the lookup strips it back to the bare
 * key, answers four headings by rules of their own and takes the others from a nested table. The
 * panel then gets the text in the form its class can show. The heading strings are the keys, so a
 * heading reworded where it is displayed finds no help until it is reworded here too. The tables
 * are built on first use and only read afterwards.
 */
#include "accounts/frames/uKontoHilfe.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumHtml.h"
#include "shell/global/uPXForm.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QTextBrowser>
#include <QWidget>

namespace px::accounts {

namespace {

using Texte = QHash<int, QString>;

// Lead-in of the texts for mandatory fields, joined to them while the heading table is built. It
// is set up with the program's global objects, the table only at the first lookup, so help must
// not be requested from the initialiser of a global object in another source file: the string
// might still be empty then and would stay missing from the table. Some entries carry the same
// words in their own literal, so a new wording has to be made there as well.
const QString kPflicht = QStringLiteral("<B>Pflichtfeld:</B> ");

// Here the number stands for an account type, not for a field. An unknown number is answered with
// a request to choose a type, whereas the heading table gives an empty text. So 0 or -1, with no
// type chosen, still puts a usable sentence on the page.
QString TypText(int nummer)
{
    // Built once and shared by later calls. 502 is entered with an empty text and so counts as
    // known: its help is blank. Removing that entry would bring up the request to choose a type
    // instead. If a number is entered twice, the later text replaces the earlier one.
    static const Texte t{
        {101, QStringLiteral("Mit einem <B>Girokonto</B> können Sie bargeldlose Zahlungen durchführen, z.B. Überweisungen oder Daueraufträge. "
                             "Dieses Produkt findet in der Bankenwelt verschiedene Bezeichnungen, z.B. Cash-Management, Online-Konto, "
                             "Direkt-Konto usw.<BR>Girokonten können Sie online über verschiedene Zugangswege (HBCI, FinTS, PIN/TAN) verwalten.")},
        {102, QStringLiteral("Mit einem <B>Bargeldkonto</B> können Sie Barzahlungen jeglicher Art verwalten. Dies kann z.B. eine Kasse oder "
                             "auch Ihre Geldbörse sein. Bitte beachten Sie, dass Sie bei von Hand geführten Konten sorgsam mit der Eingabe "
                             "von Buchungen umgehen sollten, da sonst Ihr Gesamt-Finanzstatus verfälscht werden könnte.")},
        {103, QStringLiteral("Mit einem <B>Geldkartenkonto</B> können Sie die Zahlungen Ihrer Geldkarte verwalten. <BR>Meist existiert dazu "
                             "ein korrespondierendes Abrechnungskonto.<BR>Sie benötigen einen Chipkartenleser an Ihrem PC, um die Daten "
                             "von der Geldkarte auslesen zu können.")},
        {105, QStringLiteral("Ein <B>Haushaltsbuch</B> dient zur Erfassung Ihrer Einnahmen und Ausgaben. Die Belegerfassung hilft Ihnen "
                             "dabei, auch kleinere Ausgaben, die Sie bar erledigen, sehr einfach und schnell ins Programm zu übertragen. "
                             "So haben Sie einen genauen Überblick über Ihren Finanzstatus.")},
        {201, QStringLiteral("Hier können Sie Ihr <B>Sparbuch</B> oder ein <B>Sparkonto</B> anlegen.<BR>Sie haben oft die Möglichkeit, den "
                             "Saldo online abzurufen. Bitte informieren Sie sich diesbezüglich bei Ihrer Bank. Die einzelnen Buchungen "
                             "allerdings müssen meist per Hand eingepflegt werden.")},
        {202, QStringLiteral("Hier können Sie Ihr <B>Festgeld</B>- bzw. <B>Tagesgeldkonto</B> anlegen. Dieses können Sie evtl. online via "
                             "HBCI-Banking-Verfahren verwalten. Bitte informieren Sie sich bei Ihrer Bank, ob dies für Ihr Konto möglich "
                             "ist. Ansonsten führen Sie es offline und pflegen die Buchungen von Hand ein.")},
        {204, QStringLiteral("Mit dieser Kontoart können Sie die Ansparphase eines <B>Bausparvertrages</B> verwalten. Da diese Kontoart von "
                             "den Anbietern noch nicht im Online-Banking unterstützt wird, müssen Sie Eintragungen hier zurzeit noch von "
                             "Hand erzeugen.\r\nTipp: Buchen Sie die Salden Ihrer Bausparkasse vom Girokonto entsprechend um.")},
        {206, QStringLiteral("Mit <B>Sparplankonten</B> verwalten Sie Ansparungen, um ein bestimmtes finanzielles Ziel zu erreichen.")},
        {301, QStringLiteral("Hier verwalten Sie ein klassisches <B>Kreditkonto</B>.")},
        {302, QStringLiteral("Hier können Sie <B>Kleinkredite</B> verwalten, wie z.B. einen Ratenkauf. Sie können aber auch Salden zur "
                             "Kredittilgung von Ihrem Girokonto auf das Kleinkreditkonto umbuchen. Auf diese Weise behalten Sie immer den "
                             "Überblick. Diese Kontoart wird nur offline unterstützt.")},
        {303, QStringLiteral("Mit einem <B>Kreditkartenkonto</B> können Sie die Zahlungen Ihrer Kreditkarte (Mastercard, VISA, American "
                             "Express, etc.) verwalten.<BR>Bei einigen Banken können die Kreditkartenumsätze bereits online abgerufen "
                             "werden.<BR>Für diesen Fall haben Sie die Möglichkeit, die Bankzugangsdaten einzugeben.")},
        {304, QStringLiteral("Dieser Kontotyp ermöglicht ihnen die Anlage folgender <B>Kreditkonten</B>:<BR>1. manuell bebuchbare oder "
                             "online abrufbare Kreditkonten<BR>2. grössere Hypotheken/Tilgungspläne, wie z.B. für ein Haus, mit exakter "
                             "Berechnung von Zins/Tilgung nach Formeln des Kreditwesens.")},
        {401, QStringLiteral("Mit dem <B>Versicherungsdepot</B> erfassen Sie Ihre kapitalbildenden Versicherungen, also Lebensversicherungen, "
                             "Rentenversicherungen usw.")},
        {402, QStringLiteral("Mit dem <B>Sachwertdepot</B> können Sie Ihre höherwertigen Sachwerte wie z.B.<BR>Immobilien, Grundstücke, "
                             "Fahrzeuge usw. verwalten.<BR>Oft stellen diese Sachwerte einen Gegenwert zu Ihren Krediten/Hypotheken dar "
                             "und beeinflußen somit die Vermögensübersicht positiv.")},
        {501, QStringLiteral("Mit einem <B>Wertpapierdepot</B> verwalten Sie Ihre Aktien, Anleihen, Fonds usw. Sie können das Depot auf drei "
                             "Arten führen:<BR>1. regelmäßiger Import des Depotbestands aus Ihrem Depotprogramm,<BR>2. manuelle "
                             "Orderhistorie mit Online-Kursaktualisierung,<BR>3. Online-Abfrage des Depotbestands ohne manuelle Eingaben.")},
        {502, QString()},
        {601, QStringLiteral("Mit einem <B>Punktekonto</B> verwalten Sie angesammelte Punkte aus Rabatt- bzw. Punktesystemen wie Payback, "
                             "Happy Digits, Miles and More etc.")},
    };
    // Asks whether the number is present rather than whether its text is empty, since value()
    // gives an empty string both for 502 and for a number that is not there. 203, for example, has
    // no entry and gets the request to choose a type.
    return t.contains(nummer) ? t.value(nummer) : QStringLiteral("Bitte wählen Sie einen der o.a. Kontentypen aus.");
}

// The number's range decides how one base sentence is completed: with advice on given values, with
// the mandatory lead-in as well, or with the remark that nothing needs to be entered. The number
// does not tell single parameters apart, so 3 and 57 give the same text.
QString OnlineParameterText(int nummer)
{
    const QString basis = QStringLiteral("Hier werden Eingabefelder angezeigt, wenn Ihre Bank spezielle Angaben benötigt. Das kann z.B. "
                                         "eine zusätzliche Identifizierungs-Nummer oder die Angabe eines Regionalbereiches sein.");
    // Starts with a blank because it is appended straight after the full stop of the base
    // sentence.
    const QString rest = QStringLiteral(" Werden Werte vorgegeben, so können (und müssen) diese meist übernommen werden. Über abweichende "
                                        "Angaben sollten Sie von Ihrer Bank informiert werden.");
    // Both ends belong to the range, so 0 is a valid number here and not a sign for "no field".
    // Negative numbers, such as the -1 from GetComponentTag, match none of the ranges.
    if (nummer >= 0 && nummer <= 99)
        return basis + rest;
    // The same text as for 0 to 99 with the mandatory lead-in in front. 411 is the last number
    // that gets it; 412 already gives an empty text.
    if (nummer >= 100 && nummer <= 411)
        return kPflicht + basis + rest;
    // For access kinds without extra parameters. The advice on given values is left out, as there
    // are none, and the number only chooses the button named in the sentence: 500 says "Weiter",
    // 501 says "Ok". The quotation marks around the name are split between the literals before and
    // after it, so both have to be kept.
    if (nummer == 500 || nummer == 501)
        return basis + QStringLiteral("<BR><B>Für diese Zugangsart werden keine zusätzlichen Parameter erwartet, Sie können nun einfach auf \"")
               + (nummer == 500 ? QStringLiteral("Weiter") : QStringLiteral("Ok")) + QStringLiteral("\" klicken.</B>");
    // Reached by negative numbers, 412 to 499 and everything from 502 up.
    return QString();
}

// The texts by page heading, then by number. It returns a reference because KontoHilfeText
// compares iterators from separate calls, which has a meaning only if each call yields the same
// object; a table returned by value would break the lookup.
const QHash<QString, Texte>& Tabelle()
{
    // Numbers count within their heading only. Under "Bank- und Kontodaten" 1 is the optional
    // account number, 101 the mandatory one, and 201 and 301 are these two with a request to check
    // the entry. Adding 100 is no general rule, though: under "Zusätzliche Kontodaten" 2 is about
    // the settlement account and 102 about a card's reference account. Two keys differ only in a
    // blank at the end, "Bankdaten, Zugangsart" with and without it, and hold different texts.
    // Amounts named in a text, such as 1421€ and 2842€ for the exemption, are plain words that
    // nothing here computes.
    static const QHash<QString, Texte> t{
        {QStringLiteral("Bankdaten, Zugangsart"),
         {{1, QStringLiteral("Geben Sie hier die Bankleitzahl Ihrer Bank ein (optional). Bankleitzahlen sind immer 8stellig. Über die Schaltfläche "
                             "[...] können Sie nach Ihrer Bank suchen.")},
          {2, QStringLiteral("Hier wird der Name der Bank zur eingegebenen Bankleitzahl angezeigt.")},
          {3, QStringLiteral("Wählen Sie hier die Zugangsart des Kontos. Die möglichen Zugangsarten können vom Server abgefragt werden; dazu "
                             "wird eine Internetverbindung benötigt. PIN/TAN Web verwendet die Sicherheitseinstellungen Ihres Browsers.")},
          {4, QStringLiteral("Wählen Sie hier die Zugangsart des Kontos. Die möglichen Zugangsarten können vom Server abgefragt werden; dazu "
                             "wird eine Internetverbindung benötigt. PIN/TAN Web verwendet die Sicherheitseinstellungen Ihres Browsers.")},
          {101, kPflicht + QStringLiteral("Geben Sie hier die Bankleitzahl Ihrer Bank ein. Bankleitzahlen sind immer 8stellig. Über die "
                                          "Schaltfläche [...] können Sie nach Ihrer Bank suchen.")},
          {102, QStringLiteral("<B>Pflichtfeld:</B> Bitte wählen Sie hier die Art Ihres Punktekontos aus.")},
          {801, QStringLiteral("Für ein Kreditkartenkonto wird keine Bankleitzahl benötigt, es sei denn, die Kreditkartenumsätze können "
                               "bei Ihrer Bank online abgerufen werden.")}}},
        {QStringLiteral("Bankdaten, Zugangsart "),
         {{0, QStringLiteral("Mit dieser Funktion fragen Sie online die Parameter für die gewünschte Zugangsart ab. Empfohlen für die "
                             "Einrichtung des Hauptkontos oder wenn Sie nur ein einzelnes Konto von dieser Bank online verwalten möchten.")},
          {1, QStringLiteral("Mit dieser Funktion können Sie ein Konto aus einem bestehenden FinTS Homzizoduzi Kontakt übernehmen. Die "
                             "Übernahme bezieht sich auf die eingegebene BLZ. Empfohlen für die Einrichtung weiterer Online-Konten (z.B. "
                             "Giro-, Sparbuch, usw.).")}}},
        {QStringLiteral("HBCI Konto-Auswahl"),
         {{1, QStringLiteral("Für diese Bankleitzahl sind keine HBCI-Konten vorhanden. Bitte legen Sie zuerst mit dem HBCI Kontakt-Assistenten "
                             "einen Kontakt an; dazu benötigen Sie Ihre Bankunterlagen und eine Diskette oder HBCI-Chipkarte.")},
          {2, QStringLiteral("Es wurden HBCI-Konten gefunden. Bitte wählen Sie ein Konto aus oder rufen Sie den HBCI Kontakt-Assistenten auf, "
                             "um einen Kontakt anzulegen oder zu bearbeiten.")}}},
        {QStringLiteral("Bank- und Kontodaten"),
         {{1, QStringLiteral("Geben Sie hier die Kontonummer ein (optional).")},
          {2, kPflicht + QStringLiteral("Der Kontoname kennzeichnet das Konto in allen Listen. Bitte vermeiden Sie ähnliche Namen.")},
          {3, kPflicht + QStringLiteral("Inhaber 1 ist der Hauptverfügungsberechtigte. Für Gemeinschaftskonten verwenden Sie bitte Inhaber 2.")},
          {4, QStringLiteral("Zweiter Verfügungsberechtigter; die Angabe dient nur der Information.")},
          {5, QStringLiteral("Die Währung des Kontos; angeboten wird nur EURO.")},
          {6, QStringLiteral("Der Kontostand am heutigen Tag; er wird als Eröffnungsbuchung in das Konto eingetragen.")},
          {101, kPflicht + QStringLiteral("Geben Sie hier die Kontonummer ein. Manche Banken erwarten sie mit führenden Nullen auf 10 Stellen "
                                          "aufgefüllt.")},
          {201, QStringLiteral("Geben Sie hier die Kontonummer ein (optional). <B>Kontonummern sind üblicherweise max. 10stellig und enthalten "
                               "keine Leerzeichen. Bitte prüfen!</B>")},
          {301, kPflicht + QStringLiteral("Geben Sie hier die Kontonummer ein. Manche Banken erwarten sie mit führenden Nullen auf 10 Stellen "
                                          "aufgefüllt. <B>Kontonummern sind üblicherweise max. 10stellig und enthalten keine Leerzeichen. "
                                          "Bitte prüfen!</B>")},
          {801, QStringLiteral("<B>Pflichtfeld:</B> Bitte geben Sie hier Ihre <B>Kreditkartennummer</B> ein. Die Eingabe muss ohne "
                               "Leerzeichen erfolgen.")},
          {802, kPflicht + QStringLiteral("Der Name des Kreditkartenkontos.")}}},
        {QStringLiteral("Depotdaten"),
         {{1, QStringLiteral("Geben Sie hier die Depotnummer ein (optional).")},
          {2, kPflicht + QStringLiteral("Der Depotname kennzeichnet das Depot in allen Listen.")},
          {3, kPflicht + QStringLiteral("Inhaber 1 ist der Hauptverfügungsberechtigte. Für Gemeinschaftsdepots verwenden Sie bitte Inhaber 2.")},
          {4, QStringLiteral("Zweiter Verfügungsberechtigter; die Angabe dient nur der Information.")},
          {5, QStringLiteral("Die Währung des Depots; angeboten wird nur EURO.")},
          {101, kPflicht + QStringLiteral("Geben Sie hier die Depotnummer ein. Manche Banken erwarten sie mit führenden Nullen auf 10 Stellen "
                                          "aufgefüllt.")}}},
        {QStringLiteral("Kreditkarten Daten 1/2"),
         {{1, QStringLiteral("Der Herausgeber der Karte: bitte eingeben oder aus der Liste wählen.")},
          {2, QStringLiteral("<B>Pflichtfeld:</B> Bitte geben Sie hier die Nummer der Kreditkarte ein.")},
          {3, QStringLiteral("Monat und Jahr der Gültigkeit, wie auf der Karte aufgedruckt (\"Valid Thru\"), z.B. \"07/2003\".")},
          {4, QStringLiteral("Das Referenz-Girokonto, über das die Karte abgerechnet wird; es muss bereits angelegt sein.")}}},
        {QStringLiteral("Kreditkarten Daten 2/2"),
         {{1, QStringLiteral("Die Jahresgebühr der Karte.")},
          {2, QStringLiteral("Barabhebungs-Gebühr: Mindestbetrag. Es gilt der höhere Wert aus Mindestbetrag und prozentualer Gebühr.")},
          {3, QStringLiteral("Barabhebungs-Gebühr: Prozentsatz. Es gilt der höhere Wert aus Mindestbetrag und prozentualer Gebühr.")},
          {4, QStringLiteral("Die Gebühr in Prozent für den Einsatz im Ausland.")},
          {5, QStringLiteral("Der monatliche Abrechnungstag der Karte.")},
          {6, QStringLiteral("Die Notrufnummer, unter der Sie die Karte sperren lassen können.")}}},
        {QStringLiteral("Festgeld/Direktkonto Daten"),
         {{1, QStringLiteral("Der angelegte Betrag.")},
          {2, QStringLiteral("Die Kategorie, unter der die Zinsen gebucht werden.")},
          {3, QStringLiteral("Der Habenzinssatz der Anlage.")},
          {4, QStringLiteral("Das Datum des Vertragsabschlusses.")},
          {5, QStringLiteral("Die Laufzeit der Anlage, z.B. \"12 Monate\" oder \"1 Jahr\".")},
          {6, QStringLiteral("Der Mehrwertsteuersatz, mit dem neue Buchungen vorbelegt werden.")}}},
        {QStringLiteral("Kleinkredit Daten 1/2"),
         {{1, kPflicht + QStringLiteral("Der Kreditbetrag. Das Konto beginnt am Tag des Vertragsabschlusses mit diesem Betrag als "
                                        "Restschuld.")},
          {2, QStringLiteral("Das Datum des Vertragsabschlusses.")},
          {3, QStringLiteral("Die Laufzeit des Kredits; ihre Einheit ist zugleich der Abstand der regelmäßigen Zahlungen.")},
          {4, QStringLiteral("Eine einmalige Zahlung zu Beginn.")},
          {5, QStringLiteral("Die regelmäßige Zahlung.")},
          {6, QStringLiteral("Eine einmalige Zahlung am Ende.")}}},
        {QStringLiteral("Kleinkredit Daten 2/2"),
         {{1, QStringLiteral("Der berechnete Gesamtbetrag des Kredits.")},
          {2, kPflicht + QStringLiteral("Das Referenz-Girokonto des Kredits, von dem die Raten gezahlt werden; es muss bereits angelegt "
                                        "sein.")},
          {3, QString()},
          {6, QStringLiteral("Der Mehrwertsteuersatz, mit dem neue Buchungen vorbelegt werden.")}}},
        {QStringLiteral("Geldkarten Daten"),
         {{1, QStringLiteral("Diese Daten wurden von der Karte gelesen. Die Kontodaten geben Sie auf der nächsten Seite ein.")},
          {2, QStringLiteral("Diese Daten wurden von der Karte gelesen. Die Kontodaten geben Sie auf der nächsten Seite ein.<BR><BR><B>HINWEIS:</B> "
                             "Die Währung dieser Karte ist <B>DEM</B>, das Konto wird allerdings in <B>EUR</B> angelegt, alle Beträge "
                             "werden dann automatisch in <B>EUR</B> umgerechnet!")},
          {3, QStringLiteral("<B>Die Währung dieser Geldkarte kann z.Zt. in diesem Programm nicht verarbeitet werden!</B>")}}},
        {QStringLiteral("Kontoführung: Zinsen, Gebühren"),
         {{1, QStringLiteral("Das Limit Ihres Dispositionskredits.")},
          {2, QStringLiteral("Der Zinssatz des Dispositionskredits.")},
          {3, QStringLiteral("Der Habenzinssatz des Kontos.")},
          {4, QStringLiteral("Der Sollzinssatz des Kontos.")},
          {5, QStringLiteral("Die monatliche Kontoführungsgebühr.")},
          {6, QStringLiteral("Der Mehrwertsteuersatz, mit dem neue Buchungen vorbelegt werden.")},
          {7, QStringLiteral("Die Kategorie, unter der die Zinsen gebucht werden.")}}},
        {QStringLiteral("Zusätzliche Kontodaten"),
         {{1, QStringLiteral("Eine Beschreibung des Kontos.")},
          {2, QStringLiteral("Ob das Konto auch als Verrechnungskonto für ein Depot dient.")},
          {3, QStringLiteral("Sie erhalten einen Hinweis, wenn der Kontostand über diesen Betrag steigt.")},
          {4, QStringLiteral("Sie erhalten einen Hinweis, wenn der Kontostand unter diesen Betrag fällt.")},
          {102, QStringLiteral("Das Referenz-Girokonto der Karte; es muss bereits angelegt sein.")}}},
        {QStringLiteral("Zusätzliche Depotdaten"),
         {{1, QStringLiteral("Eine Beschreibung des Depots.")},
          {2, QStringLiteral("Ob das Depot einem Verrechnungskonto zugeordnet ist.")},
          {3, QStringLiteral("Sie erhalten einen Hinweis, wenn der Depotstand über diesen Betrag steigt.")},
          {4, QStringLiteral("Sie erhalten einen Hinweis, wenn der Depotstand unter diesen Betrag fällt.")},
          {102, QStringLiteral("Das zugehörige Referenz-Girokonto; es muss bereits angelegt sein.")}}},
        {QStringLiteral("Freistellungs-Betrag"),
         {{1, QStringLiteral("Hier können Sie, wenn gewünscht, einen <B>Freistellungsbetrag</B> für dieses Konto eintragen.\r\nDer aktuelle "
                             "höchstmögliche Betrag ist 1421€ für Singles und 2842€ für Verheiratete.")},
          {2, QStringLiteral("Wählen Sie einen oder mehrere Inhaber (Umschalt + linke Maustaste), um die Freistellungsbeträge ihrer Konten "
                             "und deren Summe zu sehen.")}}},
        {QStringLiteral("Sparplan"),
         {{1, QStringLiteral("Das Datum des Vertragsbeginns.")},
          {2, QStringLiteral("Die Laufzeit des Sparplans, z.B. \"36 Monate\".")},
          {3, QStringLiteral("Die regelmäßige monatliche Zahlung.")},
          {4, QStringLiteral("Der Habenzinssatz des Sparplans.")},
          {5, QStringLiteral("Das Ende des Sparplans und der Auszahlungsbetrag.")}}},
        {QStringLiteral("Finanzierungsplan Verknüpfung"),
         {{1, QStringLiteral("Der Finanzierungsplan, mit dem das Konto verknüpft wird (angelegt unter Planung/Finanzierungen). Plan und "
                             "Kreditbaustein sind die Voraussetzung für automatische Buchungen.")},
          {2, QStringLiteral("Der Kreditbaustein des Plans.")},
          {3, QStringLiteral("Künftige Kreditzahlungen werden automatisch gebucht.")},
          {4, QStringLiteral("Die Kategorie, unter der die Zinsen gebucht werden.")},
          {5, QStringLiteral("Wählen Sie hier aus, ob beim Anlegen des Kontos eine einzelne Eröffnungsbuchung oder alle historischen Buchungen "
                             "bis heute in das Konto eingetragen werden sollen.<BR>Die Vorbelegung ist \"Eröffnungssaldo\". <K>Historische "
                             "Buchungen sind nur in einem <B>neuen oder leeren</B> Konto möglich!</K>")},
          {6, QStringLiteral("Die Kategorie der historischen Kreditzahlungen.")},
          {7, QStringLiteral("Die heutige Restschuld des Kredits, wenn kein Finanzierungsplan sie liefert. Das Konto beginnt mit ihr als "
                             "Eröffnungssaldo.")}}},
        {QStringLiteral("Kredit/Hypothek 2/2"),
         {{1, QStringLiteral("Der Kreditbetrag.")},
          {2, QStringLiteral("Der Zinssatz.")},
          {3, QStringLiteral("Die Laufzeit.")},
          {4, QStringLiteral("Zins und Tilgung je Rate.")},
          {5, QStringLiteral("Die berechnete Schlussrate.")}}},
        {QStringLiteral("Umsatzabfrage-Parameter"),
         {{1, QStringLiteral("Der längste mögliche Abfragezeitraum.")},
          {2, QStringLiteral("Kontoauszüge werden ab diesem Buchungsdatum bis heute abgerufen.")},
          {3, QStringLiteral("Die Zahl der Umsätze, die am Grenztag bereits abgerufen wurden, z.B. 3 am 18.03.04.")},
          {4, QStringLiteral("Standard: Merken durch Zählen (über Grenztagangaben)<BR>Optional: Immer alle Umsätze holen (nur für Sonderfälle, "
                             "o.a. Grenztagangaben werden nicht beachtet)<BR>Optional: Immer nur Saldoabfrage durchführen (z.B. für Sparbücher)")},
          {5, QStringLiteral("Wie genau eine gelieferte Buchung mit einer gesendeten kursiven Buchung übereinstimmen muss, damit sie automatisch "
                             "zugewiesen wird.")},
          {6, QStringLiteral("Wenn dieses Feld aktiviert ist, werden die Ergebnisse von Umsatzabfragen und Termin-/Dauerauftrags-Bestandsabfragen "
                             "automatisch in das Konto übernommen;<BR>Reihenfolge: 1.evtl. aktivierte Regeln anwenden, 2.kursive Buchungen "
                             "zuweisen, 3.Eintrag in Buchungsliste.")},
          {7, QStringLiteral("Banken, die Sammelaufträge als Einzelbuchungen zurückmelden, sollten hier ein Häkchen haben.")}}},
    };
    // The static table lives until the program ends, so the reference and iterators taken from it
    // stay valid after the call.
    return t;
}

} // namespace

// The title and indent put in front of a heading. KontoHilfeText recognises a decorated heading by
// this exact string, so adding and stripping change together as long as both go through this
// function. A copy of the markup written out elsewhere would stop being recognised after a change
// here.
QString KontoHilfeKopf() { return QStringLiteral("<B><FONT size=\"9\">Kontoeinrichtung</FONT></B><BR><IND x=\"10\">"); }

// The result can be displayed as it is and also passed back to KontoHilfeText, which takes the
// decoration off again. It must be applied to a bare heading: a second application puts the title
// in twice, only one of them is stripped and the lookup then finds nothing.
QString KontoHilfeUeberschrift(const QString& zeile) { return KontoHilfeKopf() + zeile; }

// Reduces the heading to its bare key, tries the four headings with rules of their own and then
// the table. The decorated "Depotdaten" with a line break behind it and number 4 becomes
// "Depotdaten" and gives the text on the second holder. A heading that matches nothing gives an
// empty string, not an error. Matching is exact, including upper and lower case.
QString KontoHilfeText(const QString& ueberschrift, int nummer)
{
    QString zeile = ueberschrift;
    // Takes off one line break at the very end and nothing else. Trimming all white space here
    // would merge the two "Bankdaten, Zugangsart" keys: number 1 of the one ending in a blank,
    // about taking over an account from an existing contact, would then show the text on the bank
    // code.
    if (zeile.endsWith(QStringLiteral("\r\n")))
        zeile.chop(2);
    // Only a decoration at the very start is removed; a plain heading passes through unchanged, so
    // callers may use either form.
    if (zeile.startsWith(KontoHilfeKopf()))
        zeile = zeile.mid(KontoHilfeKopf().size());
    // Answered before the table because an unknown number must lead to the request to choose a
    // type, which the table lookup cannot do.
    if (zeile == QStringLiteral("Kontotyp auswählen"))
        return TypText(nummer);
    // One text for the whole page; the number is ignored, so any value, even -1, gives it.
    if (zeile == QStringLiteral("Online Zugangsart bearbeiten"))
        return QStringLiteral("Bitte klicken Sie <B>Weiter</B>, um die Zugangsart zu ändern.<BR>Bei <B>Abbrechen</B> bleibt das Konto in der "
                              "Zugangsart <I>Offline</I>.");
    // Ignores the number as well. The comparison takes the whole heading: "Geldkarten Daten"
    // without the last word is a different page, whose numbered texts are in the table.
    if (zeile == QStringLiteral("Geldkarten Daten einlesen"))
        return QStringLiteral("Bitte legen Sie die Geldkarte in den Chipkartenleser oder wählen Sie einen installierten Leser aus. Ohne "
                              "Chipkartenleser legen Sie stattdessen bitte ein Bargeldkonto an.");
    // Kept out of the table because whole ranges of numbers share a text; as entries, 0 to 411
    // alone would need 412 of them.
    if (zeile == QStringLiteral("Online-Parameter"))
        return OnlineParameterText(nummer);
    // constFind leaves the table as it is when the heading is unknown.
    const auto it = Tabelle().constFind(zeile);
    // The end check has to come first, as the iterator must not be read when the heading is
    // unknown. A known heading with an unknown number gives an empty string through value(), so
    // callers cannot tell the two cases apart, nor from an entry that is itself empty, such as 3
    // under "Kleinkredit Daten 2/2".
    return it == Tabelle().constEnd() ? QString() : it->value(nummer);
}

// Accepts three kinds of panel. A null panel or a widget of another class is no error: the casts
// give null and no text is set. A panel that is not visible still takes the text and merely skips
// the immediate repaint.
void ShowKontoHilfe(QWidget* panel, const QString& ueberschrift, int nummer)
{
    // An empty result is passed on like any other text, so moving to a field without help replaces
    // the previous field's help instead of leaving it in view.
    const QString text = KontoHilfeText(ueberschrift, nummer);
    // The program's own HTML control gets the text with its markup untouched. The two Qt widgets
    // below need it converted first, because the texts use tags such as IND and K that Qt's rich
    // text does not know. A further panel class needs a branch here and the same decision about
    // conversion.
    if (auto* h = dynamic_cast<controls::TVeltrumHTMLStaticText*>(panel))
        h->SetHTMLText({text});
    else if (auto* b = qobject_cast<QTextBrowser*>(panel))
        b->setHtml(controls::MiniHtmlToRichText(text));
    else if (auto* l = qobject_cast<QLabel*>(panel))
        l->setText(controls::MiniHtmlToRichText(text));
    // Repaints at once without running other pending events inside a page change.
    if (panel && panel->isVisible())
        panel->repaint();
}

// Reads the tag of a component, with -1 standing for "no widget". As a help number, -1 has no
// entry in the tables: it gives an empty text under the table's headings and under
// "Online-Parameter", and the request to choose a type under "Kontotyp auswählen".
int GetComponentTag(const QObject* component)
{
    // The null test has to stay in front, since isWidgetType() is called on the object. Objects
    // that are not widgets, such as actions or layouts, are turned away even if they carry a tag.
    if (!component || !component->isWidgetType())
        return -1;
    return shell::Tag(component);
}

} // namespace px::accounts
