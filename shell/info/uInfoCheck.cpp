/*
 * Fetches a list of message files from a server and stores the messages that concern this user in
 * table Info. Pruefen drives the run: it reads the list, lets LadeKonten fill the bank and source
 * fields, then sends the files listed after the last remembered one through Fetch and
 * ParseMeldungen. ParseMeldungen drops expired, foreign and known messages, asking
 * BetrifftBenutzer, which finds no bank or source until LadeKonten has run. The name of the last
 * file lives in ObjUser and is the position between runs. RunInfoCheck and InfoCenterWahl are the
 * entries for the rest of the program.
 */
#include "shell/info/uInfoCheck.h"

#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/notices/uDzoInfo.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/ProgramPaths.h"
#include "base/XmlLimits.h"
#include "shell/checks/BankChecks.h"
#include "shell/net/uInternet.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <stdexcept>

namespace px::shell {

namespace {

// Reads year-month-day, with or without leading zeros. A part that is no number becomes 0, so
// "2024-xx-05" gives an invalid date; callers must test isValid().
QDate IsoDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

struct TCondition {
    QString MessageID, ValidFrom, ValidTo, BLZList, BName, Header, Meldung, Footer;
};

// A message file holds a few flat conditions of some kilobytes.
constexpr TXmlLimits kMeldungLimits{32, 4 << 20};
// Handed to each download anew, so it does not bound a whole check that fetches several files.
constexpr int kFetchDeadlineMs = 60000;

} // namespace

TObjInfoCheck::TObjInfoCheck() = default;

void TObjInfoCheck::LadeKonten()
{
    // A second call starts afresh instead of adding to the lists of the first.
    BLZs.clear();
    BankNamen.clear();
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)) {
        TVXDataSet* ds = konten->QtOnlineBLZListe(true);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString blz = ds->Field(0).AsString().trimmed();
            // Several accounts at one bank give one code. The two lists do not run in parallel: a
            // bank without a name adds a code but no name.
            if (blz.isEmpty() || BLZs.contains(blz))
                continue;
            BLZs << blz;
            const QString name = BankNameByBLZ(blz).toUpper();
            if (!name.isEmpty())
                BankNamen << name;
        }
    }
    // Without the file or the key, Source stays empty and BetrifftBenutzer leaves out the source
    // test.
    QSettings cfg(GetExePath() + QStringLiteral("Update.cfg"), QSettings::IniFormat);
    Source = cfg.value(QStringLiteral("UpdateInfo/Source")).toString().toUpper();
}

// One hit in either list is enough: codes are compared whole, names by part. When both lists are
// empty, the message concerns nobody.
bool TObjInfoCheck::BetrifftBenutzer(const QString& blzList, const QString& bName) const
{
    for (QString code : blzList.split(QLatin1Char(','))) {
        code = code.trimmed();
        if (code.isEmpty())
            continue;
        // This code in a list addresses every user, whatever banks they have.
        if (code == QLatin1String("00000000") || BLZs.contains(code, Qt::CaseInsensitive))
            return true;
    }
    for (QString name : bName.split(QLatin1Char(','))) {
        name = name.trimmed().toUpper();
        if (name.isEmpty())
            continue;
        if (name == QLatin1String("---ALL---"))
            return true;
        // The entry must contain the source, not the other way round. The test for empty is needed
        // because every string contains the empty one, so any named entry would match.
        if (!Source.isEmpty() && name.contains(Source))
            return true;
        // Here the entry is the shorter text: "STADTBANK" matches a bank called "STADTBANK NORD".
        for (const QString& bank : BankNamen)
            if (bank.contains(name))
                return true;
    }
    return false;
}

void TObjInfoCheck::ParseMeldungen(const QByteArray& xml)
{
    // QXmlStreamReader resolves no external entity and loads no DTD; an undeclared entity is an error.
    QString why;
    if (CheckXmlLimits(xml, kMeldungLimits, &why) != TXmlCheck::Ok)
        throw std::runtime_error("Fehler parsen " + why.toStdString());
    QXmlStreamReader r(xml);
    QList<TCondition> conditions;
    TCondition* cur = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView name = r.name();
            if (name == QLatin1String("Condition")) {
                conditions.append(TCondition{});
                // Appending may move the list's elements, so the pointer is taken again after each
                // append and the old one is not used any more.
                cur = &conditions.last();
            } else if (cur) {
                QString* target = nullptr;
                if (name == QLatin1String("MessageID")) target = &cur->MessageID;
                else if (name == QLatin1String("ValidFrom")) target = &cur->ValidFrom;
                else if (name == QLatin1String("ValidTo")) target = &cur->ValidTo;
                else if (name == QLatin1String("BLZList")) target = &cur->BLZList;
                else if (name == QLatin1String("BName")) target = &cur->BName;
                else if (name == QLatin1String("Header")) target = &cur->Header;
                else if (name == QLatin1String("Meldung")) target = &cur->Meldung;
                else if (name == QLatin1String("Footer")) target = &cur->Footer;
                if (target && !ReadElementText(r, *target, kMeldungLimits.maxDepth))
                    throw std::runtime_error("Fehler parsen " + r.errorString().toStdString());
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("Condition")) {
            // Elements between two conditions must not write into the finished one.
            cur = nullptr;
        }
    }
    // Tested before anything is stored, so a file that breaks off halfway leaves no messages
    // behind. An empty body from a failed Fetch ends as an error too, because it has no root
    // element.
    if (r.hasError())
        throw std::runtime_error("Fehler parsen " + r.errorString().toStdString());

    auto* info = GlobalDzoAs<TDzoInfo>(GlobalDzo::Info);
    if (!info)
        throw std::runtime_error("Fehler parsen : keine Datenbank");
    const QDate today = dateFromDayNumber(todayDayNumber());
    for (const TCondition& c : conditions) {
        const QDate from = IsoDate(c.ValidFrom);
        const QDate to = IsoDate(c.ValidTo);
        // On 10 May a message for 1 to 5 May is dropped, one for 20 to 30 May is stored with Show
        // 0, and one for 1 to 31 May is stored with Show 1 and sets NeuGueltig.
        if (!from.isValid() || !to.isValid() || to < today)
            continue;
        if (c.MessageID.trimmed().isEmpty() || !BetrifftBenutzer(c.BLZList, c.BName))
            continue;
        // Lets a file be read again without doubling its messages; a known message does not set
        // NeuGueltig either.
        if (info->ExistsMessageID(c.MessageID))
            continue;
        if (from <= today)
            NeuGueltig = true;
        info->New();
        info->SetMessageID(c.MessageID);
        info->SetHeader(c.Header);
        info->SetMeldung(c.Meldung);
        info->SetFooter(c.Footer);
        info->SetDateFrom(toDayNumber(from));
        info->SetDateTo(toDayNumber(to));
        info->SetShow(from <= today && today <= to ? 1 : 0);
        info->Post();
    }
}

// The body takes the way through a file in a temporary folder, which goes with its content on
// return. Every failure gives an empty array, so the caller cannot tell it from an empty file.
QByteArray TObjInfoCheck::Fetch(const QString& address)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString file = dir.filePath(QStringLiteral("antwort"));
    if (TInternet::DownloadFile(TInternet::WithScheme(address), file, kMeldungLimits.maxSize, kFetchDeadlineMs) != dlOk)
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TObjInfoCheck::Pruefen(QString* fehler)
{
    try {
        QString server = Server.isEmpty() ? guiText(QStringLiteral("UrlUpdateServer")) : Server;
        // kInfoFolder begins with a slash, so those at the end of the server are cut.
        while (server.endsWith(QLatin1Char('/')))
            server.chop(1);
        const QString folder = server + kInfoFolder;
        const QString list = QString::fromUtf8(Fetch(folder + QStringLiteral("info.def")));
        // A failed download and an empty list look alike here; both end the check without error
        // and without change.
        if (list.trimmed().isEmpty())
            return true;
        QStringList lines;
        for (const QString& l : list.split(QLatin1Char('\n'))) {
            // Also takes off the carriage return of lines ended in the Windows way.
            const QString line = l.trimmed();
            if (!line.isEmpty())
                lines << line;
        }
        LadeKonten();
        TObjUser& user = ObjUser();
        const QString last = user.GetLastInfoXML();
        qsizetype start = 0;
        // For the lines a, b, c and the last file b, start becomes 2 and c alone is read. If the
        // remembered name is no longer listed, start stays 0 and the whole list is read again;
        // ExistsMessageID then holds back what is stored.
        if (!last.isEmpty())
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].compare(last, Qt::CaseInsensitive) == 0)
                    start = i + 1;
        for (qsizetype i = start; i < lines.size(); ++i) {
            // Only a plain file name of the folder: no path, no address of its own.
            const QString& name = lines[i];
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
                continue;
            const QByteArray body = Fetch(folder + name);
            user.SetLastInfoXML(name);
            ParseMeldungen(body);
        }
        if (!user.GetLastInfoXML().isEmpty())
            user.Speichern();
        // Done once after all files, not for each new message.
        if (NeuGueltig)
            if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
                b->ShowBerichtTyp53();
        return true;
    } catch (const std::exception& e) {
        // The text was made with toStdString, which writes UTF-8, and is read back the same way.
        if (fehler)
            *fehler = QString::fromUtf8(e.what());
        return false;
    }
}

bool RunInfoCheck(const QString& server)
{
    if (!InternetLoaded())
        return false;
    // A new object for each run, so NeuGueltig starts as false.
    TObjInfoCheck check;
    check.Server = server;
    check.Pruefen();
    return false;
}

bool InfoCenterWahl(int wahl, const QString& server)
{
    TObjUser& user = ObjUser();
    auto* info = GlobalDzoAs<TDzoInfo>(GlobalDzo::Info);
    switch (wahl) {
    case 1:
        if (!TInternet::Connect()) {
            MsgBox(kKeineVerbindung, mtError, mbOk);
            return true;
        }
        RunInfoCheck(server);
        TInternet::DisConnect();
        return true;
    case 2:
    case 3:
        user.SetInfoCenterOption(wahl == 3 ? 1 : 0);
        user.Speichern();
        return true;
    case 4:
        if (MsgBox(QStringLiteral("Sollen alle Informationen aus dem Informationscenter gelöscht werden?"), mtConfirmation,
                   mbYesNo) != mrYes)
            return false;
        if (info)
            info->DeleteAll();
        return true;
    case 5:
        if (MsgBox(QStringLiteral("Wollen Sie das Informationscenter wirklich zurücksetzen?"), mtConfirmation, mbYesNo) != mrYes)
            return false;
        if (info)
            info->DeleteAll();
        user.SetInfoCenterOption(0);
        // Without a last name the next check reads the list from its top, so deleted messages that
        // are still valid come back. Choice 4 leaves the name alone, and messages of files already
        // read stay away.
        user.SetLastInfoXML(QString());
        user.SetCheckForInfo(true);
        user.Speichern();
        return true;
    default:
        return true;
    }
}

} // namespace px::shell
