#pragma once
// How the financing screens show columns of the financing tables: calculated columns and columns
// shown as other texts. Only the shown text changes; stored values stay as they are.
#include "data/financing/uFinanzDatenmengen.h"

#include <QString>
#include <optional>

namespace px::financing {

// "Name, Vorname".
QString NameVornameText(const QString& name, const QString& vorname);
// The property kind's text; empty while the table has no rows.
QString HausTypeText(int hausType, bool hatZeilen);
// Kind text ": " name.
QString ObjektArtText(int hausType, const QString& bezeichnung);
// The acquisition costs in shown amounts, fixed with two decimals; empty while the table has no rows.
QString EuroPreisText(double anschaffung, double faktor, bool hatZeilen);
// A redeeming block is marked with the character 252 (a tick in the grid's symbol font).
QString AbloesungText(bool abloesung);
// "True" or "False".
QString WahrheitText(bool value);
// "#,#0.00": thousands separated, two decimals.
QString BetragText(double value);

// The text a column of the table's current row is shown with, by the handlers above (also the
// calculated columns NameVorname, HausTypeText, ObjektArt, EuroPreis); nullopt: shown as stored.
std::optional<QString> FinanzAnzeigeText(data::financing::TFinanzTabelle& table, const QString& column, double faktor);

} // namespace px::financing
