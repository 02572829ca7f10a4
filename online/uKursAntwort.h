#pragma once
// The quote service's answer: exchange rates and closing quotes into the securities master data and
// the quote table, problems into the online protocol (never one message box per item).
#include "online/uBCXml.h"

namespace px::online {

// "DM" becomes "DEM"; every other code stays.
QString WaehrungDmZuDem(const QString& code);
// A closing quote in the local form ("1.234,5678", "12,34"); false for "n/a" and anything unreadable.
bool KursWert(const QString& text, double& wert);

// One child of MarketMaker/result: an item, or a service-level problem carried by its id.
bool ParseKursItem(const TBCNode& node);
// Every child of BC_RESPONSE/TrandorService/MarketMaker/result; without that list the protocol
// gets the connection problem. False when nothing could be evaluated.
bool ParseKursAntwort(const TBCAntwort& doc);

} // namespace px::online
