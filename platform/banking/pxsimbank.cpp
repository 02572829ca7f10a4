// pxsimbank: shows the simulated bank's state folder and adds turnovers, held orders or quotes to it,
// so a demo can be prepared without code.
#include "platform/banking/SimulatedBank.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace px::platform;

namespace {

// The local static gives the tool one buffered stream on stdout. Show ends with Qt::endl, which
// flushes it.
QTextStream& Out()
{
    static QTextStream s(stdout);
    return s;
}

// Returns 1 so that a caller can print the reason and set the exit code in one statement, as in
// "return Fail(...)".
int Fail(const QString& text)
{
    QTextStream(stderr) << "pxsimbank: " << text << Qt::endl;
    return 1;
}

void Show(const SimState& s)
{
    QTextStream& o = Out();
    o << "Szenario: " << s.scenario << "\nStand: " << s.lastRun.toString(Qt::ISODate) << "\n";
    for (const SimBankInfo& b : s.banks)
        o << "Bank " << b.blz << " " << b.name << "\n";
    for (const SimAccount& a : s.accounts) {
        o << "Konto " << a.blz << "/" << a.number << " " << a.name << " (" << a.type << "): " << CentsText(a.balance) << " " << a.currency
          << ", " << a.turnovers.size() << " Umsätze\n";
        // Start of the last five turnovers. With 7 entries it is 2, giving indices 2 to 6; with 3
        // entries the signed difference is -2 and qMax lifts it to 0.
        const qsizetype from = qMax<qsizetype>(0, a.turnovers.size() - 5);
        for (qsizetype i = from; i < a.turnovers.size(); ++i) {
            const SimTurnover& t = a.turnovers[i];
            // Amount, name and purpose stand in this order with single blanks; the tool test
            // searches the output for "-42.99 Elektro Markt Kabel".
            o << "  " << t.booked.toString(Qt::ISODate) << " " << CentsText(t.cents) << " " << t.name << " " << t.purpose.join(QLatin1Char(' ')) << "\n";
        }
        for (const SimOrder& ord : a.orders)
            o << "  " << (ord.standing ? "Dauerauftrag " : "Terminüberweisung ") << ord.id << " " << ord.first.toString(Qt::ISODate) << " "
              << CentsText(ord.cents) << " an " << ord.name << "\n";
        for (const SimHolding& h : a.depot)
            o << "  Depot " << h.wkn << " " << h.name << " " << h.quantity << "\n";
    }
    // Calls last() just for a non-empty list, because it may not be called on an empty one.
    for (const SimSecurity& sec : s.quotes.securities)
        o << "Kurse " << sec.wkn << ": " << sec.closes.size() << (sec.closes.isEmpty() ? QString() : QStringLiteral(", zuletzt ") + sec.closes.last()) << "\n";
    o << "Störungen in der Warteschlange: " << s.faults.size() << "\nAngenommene Aufträge: " << s.accepted.size() << "\nAnfragen: " << s.requests.size()
      << Qt::endl;
}

} // namespace

// Parses the options, opens the bank on its folder and branches on the first positional argument.
// show and load return from their own branch, while turnover, order and quote change the bank in
// memory and run on to the save at the end. Any refusal returns through Fail before that save.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pxsimbank"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Zeigt den Zustand der simulierten Bank und ergänzt ihn.\n"
        "  show\n"
        "  load SZENARIO.json\n"
        "  turnover BLZ KONTO DATUM BETRAG NAME [ZWECK...]\n"
        "  order BLZ KONTO dauer|termin DATUM BETRAG NAME EMPF-BLZ EMPF-KONTO [ZWECK...]   (--months, --day)\n"
        "  quote WKN DATUM KURS\n"
        "DATUM als JJJJ-MM-TT oder today, today-3; BETRAG mit Punkt (-12.50); vor negativen Beträgen\n"
        "beendet \"--\" die Optionen: pxsimbank -- turnover 33355555 12345678 today -12.50 Laden"));
    p.addHelpOption();
    QCommandLineOption dirOpt(QStringLiteral("dir"), QStringLiteral("Zustandsordner (Vorgabe: simbank/ im Datenordner)."), QStringLiteral("ordner"));
    QCommandLineOption scenOpt(QStringLiteral("scenario"), QStringLiteral("Szenario für einen neuen Zustand."), QStringLiteral("datei"));
    QCommandLineOption monthsOpt(QStringLiteral("months"), QStringLiteral("Turnus in Monaten (Dauerauftrag)."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption weeksOpt(QStringLiteral("weeks"), QStringLiteral("Turnus in Wochen (Dauerauftrag)."), QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption dayOpt(QStringLiteral("day"), QStringLiteral("Ausführungstag im Monat."), QStringLiteral("tag"), QStringLiteral("0"));
    p.addOptions({dirOpt, scenOpt, monthsOpt, weeksOpt, dayOpt});
    p.addPositionalArgument(QStringLiteral("befehl"), QStringLiteral("show, load, turnover, order oder quote"));
    p.process(app);
    const QStringList a = p.positionalArguments();
    const QString cmd = a.value(0, QStringLiteral("show"));
    const QString dir = p.isSet(dirOpt) ? p.value(dirOpt) : SimBankStateDir();
    SimulatedBank bank(dir, p.isSet(scenOpt) ? p.value(scenOpt) : QString());
    // A bank without accounts starts from the installed scenario, so the other commands find
    // something to work on. load is left out because it brings its own scenario.
    if (bank.state().accounts.isEmpty() && cmd != QLatin1String("load"))
        bank.loadScenario(InstalledScenarioFile());
    QString error;
    if (cmd == QLatin1String("show")) {
        Show(bank.state());
        return 0;
    }
    if (cmd == QLatin1String("load")) {
        if (a.size() != 2)
            return Fail(QStringLiteral("load SZENARIO.json"));
        return bank.loadScenario(a[1], &error) ? 0 : Fail(error);
    }
    if (cmd == QLatin1String("turnover")) {
        // Six arguments are the command and five values; what follows becomes the purpose lines,
        // and mid(6) is empty when there are none.
        if (a.size() < 6)
            return Fail(QStringLiteral("turnover BLZ KONTO DATUM BETRAG NAME [ZWECK...]"));
        SimTurnover t;
        t.booked = t.value = ParseScenarioDate(a[3]);
        if (!t.booked.isValid() || !ParseCents(a[4], t.cents))
            return Fail(QStringLiteral("Datum oder Betrag nicht lesbar"));
        t.name = a[5];
        t.purpose = a.mid(6);
        // The sign picks both codes: -12.50 is -1250 cents and gets 5 and "005", an amount of zero
        // or more gets 51 and "051".
        t.textKey = t.cents < 0 ? 5 : 51;
        t.gvCode = t.cents < 0 ? QStringLiteral("005") : QStringLiteral("051");
        if (!bank.addTurnover(a[1], a[2], t))
            return Fail(QStringLiteral("Konto %1/%2 unbekannt").arg(a[1], a[2]));
    } else if (cmd == QLatin1String("order")) {
        // The size is tested first, so a[3] is read just when it exists.
        if (a.size() < 9 || (a[3] != QLatin1String("dauer") && a[3] != QLatin1String("termin")))
            return Fail(QStringLiteral("order BLZ KONTO dauer|termin DATUM BETRAG NAME EMPF-BLZ EMPF-KONTO [ZWECK...]"));
        SimOrder o;
        o.standing = a[3] == QLatin1String("dauer");
        o.first = ParseScenarioDate(a[4]);
        // Unlike a turnover, an order takes no sign: the amount must be above zero, so 75.00
        // passes and -75.00 is refused.
        if (!o.first.isValid() || !ParseCents(a[5], o.cents) || o.cents <= 0)
            return Fail(QStringLiteral("Datum oder Betrag nicht lesbar"));
        o.name = a[6];
        o.blz = a[7];
        o.account = a[8];
        o.purpose = a.mid(9);
        if (o.standing) {
            o.weeks = p.value(weeksOpt).toInt();
            // Weeks win over months, so an order has one rhythm: --weeks 2 --months 3 gives 2 and
            // 0. With neither option the defaults give 0 weeks and 1 month.
            o.months = o.weeks > 0 ? 0 : p.value(monthsOpt).toInt();
            o.day = p.value(dayOpt).toInt();
        }
        if (!bank.addOrder(a[1], a[2], o))
            return Fail(QStringLiteral("Konto %1/%2 unbekannt").arg(a[1], a[2]));
    } else if (cmd == QLatin1String("quote")) {
        if (a.size() != 4 || !ParseScenarioDate(a[2]).isValid())
            return Fail(QStringLiteral("quote WKN DATUM KURS"));
        bool ok = false;
        a[3].toDouble(&ok);
        if (!ok && a[3] != QLatin1String("n/a"))
            return Fail(QStringLiteral("Kurs nicht lesbar"));
        bank.addQuote(a[1], ParseScenarioDate(a[2]), a[3]);
    } else {
        return Fail(QStringLiteral("unbekannter Befehl %1").arg(cmd));
    }
    // Reached after a successful change; until here the new entry exists just in this process. A
    // failed save prints its reason and returns 1.
    return bank.save(&error) ? 0 : Fail(error);
}
