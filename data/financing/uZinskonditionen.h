#pragma once
// The market conditions file "Zinskonditionen.pxv": mortgage, insurance-loan and building-savings
// tariffs, deposit offers and the PEX index, with the display texts of the coded tariff columns.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace px::data::financing {

class TFinanzDb;

const QStringList& ZinskonditionenTabellen();
// Tables, the stored query "GetFGeldKondi" and a set of sample conditions, in one transaction.
void CreateZinskonditionen(TFinanzDb& db);
// The user's copy in the data folder, else the installed file, else the user's copy (made on first
// use by EnsureZinskonditionen; empty when that fails).
QString ZinskonditionenPfad();
QString EnsureZinskonditionen();

// Display text of a coded or formatted column of "HypoTarife" ("F0-9", "NZ10", "B1", ...); n is the
// companion value some texts name ("F0-19" for "F0-18", ...), nz the rate an "AZ" column depends on.
QString HypoTarifText(const QString& column, const QVariant& value, const QVariant& n = QVariant(), double nz = 1);
// A building-savings tariff value: "-" for -1, else the value's own text.
QString BauspartarifText(const QVariant& value);
// Interest gain of a fixed-term deposit: term code mon (0..4 = 30..360 days), amount, rate in percent.
double Zinsgewinn(int mon, double betrag, double zins, double waehrungsfaktor, double euKurs);

} // namespace px::data::financing
