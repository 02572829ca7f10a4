// Writes the stand-in's data files into a folder: "bank.bin" (bank savings plans), "fonds.bin"
// (fund savings plans) and "Fragen.bin" (their question catalogue), all fictional demonstration data.
#include "platform/pension/uRentenErgebnisse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace px::rente;

namespace {

bool Schreibe(const QString& datei, const QByteArray& daten)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: px_pension_gen <folder>\n");
        return 2;
    }
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    TBankSparplaene bank;
    const char* banken[] = {"Demobank Sparkasse (Demo)", "Beispiel Volksbank eG (Demo)", "Musterhafen Bank AG (Demo)"};
    for (int i = 0; i < 3; ++i) {
        TBanksparplan p;
        p.ID = i + 1;
        p.Anbieter = QString::fromUtf8(banken[i]);
        p.Produkt = QStringLiteral("Vorsorgesparplan %1").arg(QChar('A' + i));
        p.Art = i == 2 ? 1 : 0;
        p.Telefon = QStringLiteral("0800 20000%1").arg(i + 1);
        p.EMail = QStringLiteral("vorsorge@bank%1.invalid").arg(i + 1);
        p.Internet = QStringLiteral("https://bank%1.invalid").arg(i + 1);
        p.Wert1 = 0.02 + 0.0025 * i;
        p.Wert2 = 0.0;
        for (int j = 0; j < TBanksparplan::kReihe; ++j) {
            p.Reihe1[size_t(j)] = j < 5 ? 0 : std::min(50.0, 2.0 * (j - 4) + i);
            p.Reihe2[size_t(j)] = 0;
        }
        bank.push_back(p);
    }
    TFondsSparplaene fonds;
    const char* gesellschaften[] = {"Beispiel Fondsgesellschaft mbH (Demo)", "Fiktiva Invest GmbH (Demo)", "Musterfonds KVG (Demo)"};
    for (int i = 0; i < 3; ++i) {
        TFondssparplan p;
        p.ID = i + 1;
        p.Anbieter = QString::fromUtf8(gesellschaften[i]);
        p.Produkt = QStringLiteral("Fondssparplan %1").arg(QChar('X' + i));
        p.Telefon = QStringLiteral("0800 30000%1").arg(i + 1);
        p.EMail = QStringLiteral("fonds@invest%1.invalid").arg(i + 1);
        p.Internet = QStringLiteral("https://invest%1.invalid").arg(i + 1);
        p.Wert1 = 0.01 + 0.0025 * i; // yearly costs
        fonds.push_back(p);
    }
    TRentenSchreiber b, f, q;
    SchreibeListe(b, bank);
    SchreibeListe(f, fonds);
    std::vector<TFrageAntwort> fragen;
    const auto frage = [&fragen](int bankId, int fondsId, const QString& text, const QString& antwort) {
        TFrageAntwort a;
        a.BanksparplanID = bankId;
        a.FondssparplanID = fondsId;
        a.Frage = text;
        a.Antwort = antwort;
        fragen.push_back(a);
    };
    for (int i = 1; i <= 3; ++i) {
        frage(i, 0, QStringLiteral("Ist der Zinssatz garantiert?"), i == 3 ? QStringLiteral("Nein, variabel") : QStringLiteral("Ja"));
        frage(i, 0, QStringLiteral("Fallen Kontoführungsgebühren an?"), QStringLiteral("Nein"));
        frage(0, i, QStringLiteral("Ist das eingezahlte Kapital garantiert?"), QStringLiteral("Ja, zu Rentenbeginn"));
    }
    frage(0, 0, QStringLiteral("Allgemeiner Hinweis"), QStringLiteral("Alle Angaben sind Demonstrationsdaten."));
    SchreibeListe(q, fragen);
    if (!Schreibe(ziel.filePath(QStringLiteral("bank.bin")), b.Daten()) || !Schreibe(ziel.filePath(QStringLiteral("fonds.bin")), f.Daten()) ||
        !Schreibe(ziel.filePath(QStringLiteral("Fragen.bin")), q.Daten())) {
        std::fprintf(stderr, "px_pension_gen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
