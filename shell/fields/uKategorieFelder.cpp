#include "shell/fields/uKategorieFelder.h"

#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/set/uEditLogic.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "data/jet/uJetFunctions.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXSqlBase.h"
#include "data/xml/uXmlDatensatz.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/templates/uDzoVorlagen.h"
#include "platform/Clock.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberHelpers.h"
#include "shell/global/uPXForm.h"

#include <QComboBox>
#include <QHash>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace px::shell {

namespace {

using controls::TFrameIEAutovervollstaendigung;

std::shared_ptr<TKategorieDialoge>& dialoge()
{
    static std::shared_ptr<TKategorieDialoge> d;
    return d;
}

std::function<bool()>& autoRegeln()
{
    static std::function<bool()> t;
    return t;
}

TDzoKategorie* Kategorien()
{
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k)
        throw std::runtime_error("Keine Datenbank geöffnet");
    return k;
}

int Auswahl(int baum, int id, const QString& vorschlag)
{
    const auto& d = dialoge();
    if (!d)
        return id;
    int neu = d->Auswahl(baum, id);
    if (neu == -1)
        neu = d->Neu(baum, vorschlag);
    return neu;
}

// The payee lookup: names beginning with the text (taken literally), with their first bank data.
TVXDataSet* AdressLookup(const QString& text)
{
    // The rows are copied out, so the list outlives the query and the database it came from.
    static std::unique_ptr<TVXDataSet> liste;
    if (!GlobalDatabase)
        return nullptr;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral(
        "SELECT SpeichernUnter AS Bezeichnung, Kontonummer1 AS Kontonummer, BLZ1 AS BLZ, 0 AS kontoID, "
        "AdressID AS DatensatzID FROM Adressen WHERE (Empfaenger<>0) AND (SpeichernUnter LIKE :muster) "
        "ORDER BY SpeichernUnter;"));
    q->SetParam(QStringLiteral("muster"), jet::JetLikeEscape(text) + QLatin1Char('*'), TFieldType::ftString);
    q->Open();
    TVXDataSet* d = q->GetDataSet();
    auto neu = std::make_unique<TVXDataSet>();
    neu->fields = {{QStringLiteral("Bezeichnung"), TFieldType::ftString, 0}, {QStringLiteral("Kontonummer"), TFieldType::ftString, 0},
                   {QStringLiteral("BLZ"), TFieldType::ftString, 0}, {QStringLiteral("kontoID"), TFieldType::ftInteger, 0},
                   {QStringLiteral("DatensatzID"), TFieldType::ftInteger, 0}};
    const int n = d->RecordCount();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 3; ++c)
            neu->AddText(d->FieldAt(r, c).AsString());
        neu->AddInt(d->FieldAt(r, 3).AsInteger());
        neu->AddInt(d->FieldAt(r, 4).AsInteger());
    }
    neu->Loaded();
    liste = std::move(neu);
    return n > 0 ? liste.get() : nullptr;
}

void Platzieren(QLineEdit* input, TFrameIEAutovervollstaendigung* frame, int offset)
{
    QWidget* parent = frame->parentWidget();
    if (!parent)
        return;
    const QRect r(input->mapTo(parent, QPoint(0, 0)), input->size());
    frame->setGeometry(IEListeGeometrie(r, parent->height(), offset));
    frame->show();
    frame->raise();
}

int ZeilenID(TFrameIEAutovervollstaendigung* frame)
{
    TVXDataSet* d = frame->Daten();
    const int row = frame->AktuelleZeile();
    if (!d || row < 0)
        return 0;
    d->MoveTo(row);
    return d->FieldByName(QStringLiteral("DatensatzID")).AsInteger();
}

} // namespace

void SetKategorieDialoge(std::shared_ptr<TKategorieDialoge> d)
{
    dialoge() = std::move(d);
}

bool HasKategorieDialoge() { return dialoge() != nullptr; }

void SetAutoRegelnTest(std::function<bool()> test)
{
    autoRegeln() = std::move(test);
}

bool HasAutoRegelnTest() { return bool(autoRegeln()); }

QRect IEListeGeometrie(const QRect& input, int parentHoehe, int offset)
{
    constexpr int zeile = TFrameIEAutovervollstaendigung::kZeilenHoehe;
    const int raum = parentHoehe - (input.y() + input.height());
    if (raum < 3 * zeile)
        return QRect(input.x() + offset, input.y() - 3 * zeile, input.width(), 3 * zeile);
    return QRect(input.x() + offset, input.y() + input.height(), input.width(), qMin(raum, 5 * zeile));
}

TVXDataSet* IEAutoLookup(int art, const QString& text, int baumId)
{
    TVXDataSet* d = nullptr;
    switch (art) {
    case AutoArt::Kategorie:
        d = Kategorien()->QtAutovervollstaendigung(text, baumId);
        break;
    case AutoArt::Adresse:
        d = AdressLookup(text);
        break;
    case AutoArt::WKN:
    case AutoArt::ISIN:
    case AutoArt::WPName:
        if (auto* w = GlobalDzoAs<TDzoWertpapiere>(GlobalDzo::Wertpapiere))
            d = w->QtAutovervollstaendigung(art == AutoArt::WKN ? text : QString(), art == AutoArt::ISIN ? text : QString(),
                                            art == AutoArt::WPName ? text : QString());
        break;
    case AutoArt::Vorlage1:
    case AutoArt::Vorlage2:
    case AutoArt::Vorlage3:
        if (auto* v = GlobalDzoAs<TDzoVorlagen>(GlobalDzo::Vorlagen))
            d = v->QtAutovervollstaendigung(text, art - AutoArt::Vorlage1 + 1);
        break;
    default:
        break;
    }
    return d && d->RecordCount() > 0 ? d : nullptr;
}

void IEExplorerKey(QLineEdit* input, TFrameIEAutovervollstaendigung* frame, int key, int art, int offset)
{
    try {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const int id = ZeilenID(frame);
            frame->DBGRidListeClick();
            SetTag(frame, id);
            frame->hide();
            return;
        }
        case Qt::Key_Escape:
            frame->hide();
            return;
        case Qt::Key_Up:
            frame->Zurueck();
            if (!frame->isVisible())
                Platzieren(input, frame, offset);
            return;
        case Qt::Key_Down:
            frame->Weiter();
            return;
        default:
            break;
        }
        TVXDataSet* d = IEAutoLookup(art, input->text(), Tag(input));
        if (d) {
            if (!frame->HatZeilenFarbe())
                frame->SetZeilenFarbe(GetGridRowColor);
            frame->SetListe(d, input, art);
            if (!frame->isVisible())
                Platzieren(input, frame, offset);
        } else {
            if (art == AutoArt::Kategorie)
                input->setText(kKeine);
            frame->hide();
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("IEExplorerEdit"));
    }
}

void IEExplorerKeyUp(QLineEdit* input, TFrameIEAutovervollstaendigung* frame, int key, int art)
{
    IEExplorerKey(input, frame, key, art, 0);
}

int IEExplorerExit(QLineEdit* input, TFrameIEAutovervollstaendigung* frame, int art, int kategorieId)
{
    if (frame->isVisible() && frame->rect().contains(frame->mapFromGlobal(QCursor::pos())))
        return -1;
    int result = 0;
    try {
        const int baum = Tag(input);
        TVXDataSet* d = IEAutoLookup(art, input->text(), baum);
        if (!d)
            return -1;
        frame->SetListe(d, input, art);
        d->First();
        const QString zeilenText = d->FieldByName(QStringLiteral("Bezeichnung")).AsString();
        const int zeilenId = d->FieldByName(QStringLiteral("DatensatzID")).AsInteger();
        const QString text = input->text();
        if (art == AutoArt::Kategorie) {
            TDzoKategorie* k = Kategorien();
            if (text != zeilenText) {
                if (k->CountByNamePrefix(text, baum) > 0) {
                    input->setText(zeilenText);
                    result = zeilenId;
                } else {
                    input->setText(kKeine);
                    result = 0;
                }
            } else if (k->GetKategorieName(kategorieId) != text) {
                input->setText(k->GetKategorieName(zeilenId));
                result = zeilenId;
            } else {
                result = kategorieId;
            }
        } else if (art == AutoArt::WKN || art == AutoArt::ISIN || art == AutoArt::WPName) {
            if (auto* w = GlobalDzoAs<TDzoWertpapiere>(GlobalDzo::Wertpapiere)) {
                QString wkn = art == AutoArt::WKN ? text : QString();
                QString isin = art == AutoArt::ISIN ? text : QString();
                QString waehrung;
                QString name = art == AutoArt::WPName ? text : QString();
                if (w->FindByWknIsin(wkn, isin, waehrung, name) > 0)
                    input->setText(art == AutoArt::WKN ? wkn : art == AutoArt::ISIN ? isin : name);
            }
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("IEExplorerExit: ") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    frame->HideList();
    return result;
}

int KategorieButtonEdit(QLineEdit* feld, int kategorieId, bool getippt, const TKategorieZiele& ziele)
{
    const int baum = Tag(feld);
    QString text = feld->text();
    if (text.isEmpty()) {
        text = kKeine;
        feld->setText(text);
    }
    TDzoKategorie* k = Kategorien();
    int id = kategorieId;
    if (!getippt) {
        id = Auswahl(baum, kategorieId, QString());
    } else if (text == QStringLiteral("Umbuchung")) {
        id = KategorieBuiltin::Umbuchung;
    } else if (text == QStringLiteral("Splittbuchung")) {
        id = KategorieBuiltin::Splittbuchung;
    } else if (kategorieId == 0) {
        QString erster;
        // A typed name that is a category's whole name is that category, however many names it begins.
        const int genau = text != kKeine ? k->FindKategorieID(text, baum, -2) : -1;
        if (genau > 0) {
            id = genau;
        } else if (k->CountByNamePrefix(text, baum) > 1) {
            k->SeekByNamePrefix(text, baum, erster);
            id = Auswahl(baum, k->FindKategorieID(erster, baum, -2), QString());
        } else if (text != kKeine && k->SeekByNamePrefix(text, baum, erster)) {
            id = k->FindKategorieID(erster, baum, -2);
        }
    }

    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    rq.AddInteger(QStringLiteral("KategorieID"), id);
    k->KvbFunktion(rq, an);
    const int rc = an.GetInteger(QStringLiteral("RC"));
    if (rc == 0) {
        const QString name = an.GetString(QStringLiteral("Kategoriename"));
        if (baum <= 1) {
            if (ziele.name)
                ziele.name->setText(name);
            if (autoRegeln() && autoRegeln()()) {
                for (int b = 0; b < 4; ++b) {
                    const int zid = an.GetInteger(QStringLiteral("KategorieIDBaum%1").arg(b + 2));
                    if (zid > 0 && ziele.baum[b]) {
                        if (ziele.baumId[b])
                            *ziele.baumId[b] = zid;
                        ziele.baum[b]->setText(k->GetKategorieName(zid));
                    }
                }
            }
            const QString mwst = an.GetString(QStringLiteral("MwstSatz"));
            if (mwst != QStringLiteral("0") && ziele.mwst)
                ziele.mwst->setText(mwst);
        } else {
            feld->setText(name);
        }
    } else if (id != KategorieBuiltin::Umbuchung) {
        MsgBox(an.GetString(QStringLiteral("RCText")), mtError, mbOk);
    }
    return id;
}

namespace {

// Writes a value into a column of the part, typed by the column; absent columns are skipped.
void Setze(TMemDataSet& teil, const QString& spalte, const QVariant& wert)
{
    if (spalte.isEmpty())
        return;
    const int c = teil.FieldIndex(spalte);
    if (c < 0)
        return;
    QVariant v = wert;
    switch (teil.Fields()[size_t(c)].type) {
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftAutoInc:
        v = QVariant(qlonglong(wert.toLongLong()));
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
        v = QVariant(wert.typeId() == QMetaType::QString ? StrToFloatDefTS(wert.toString(), 0) : wert.toDouble());
        break;
    default:
        v = QVariant(wert.toString());
        break;
    }
    teil.SetValue(c, v);
}

QVariant Lese(const TMemDataSet& teil, const QString& spalte)
{
    const int c = spalte.isEmpty() ? -1 : teil.FieldIndex(spalte);
    return c < 0 ? QVariant() : teil.Value(c);
}

} // namespace

int SetSplittKategorieFelder(TMemDataSet& teil, int baum, const TSplittFelder& felder, bool nurSuchen)
{
    if (teil.GetState() == TMemDataSet::State::Browse)
        teil.Edit();
    QString text = Lese(teil, felder.name).toString();
    if (text.isEmpty()) {
        text = kKeine;
        Setze(teil, felder.name, text);
    }
    TDzoKategorie* k = Kategorien();
    int aktuell = Lese(teil, felder.id).toInt();
    int id = aktuell;
    if (!nurSuchen) {
        id = Auswahl(baum, aktuell, QString());
    } else if (text == QStringLiteral("Umbuchung")) {
        id = KategorieBuiltin::Umbuchung;
    } else if (text == QStringLiteral("Splittbuchung")) {
        id = KategorieBuiltin::Splittbuchung;
    } else {
        // A cell typed over no longer names the category it held.
        if (aktuell != 0 && k->GetKategorieName(aktuell) != text)
            aktuell = 0;
        if (aktuell == 0) {
            QString erster;
            if (text == kKeine) {
                id = 0;
            } else if (k->CountByNamePrefix(text, baum) > 1) {
                k->SeekByNamePrefix(text, baum, erster);
                id = Auswahl(baum, k->FindKategorieID(erster, baum, -2), text);
            } else if (k->SeekByNamePrefix(text, baum, erster)) {
                id = k->FindKategorieID(erster, baum, -2);
            } else if (dialoge()) {
                // Nothing begins with the text: offer it as a new category; cancelling keeps the old one.
                const int neu = dialoge()->Neu(baum, text);
                if (neu > 0)
                    id = neu;
            }
        }
    }
    Setze(teil, felder.id, id);

    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    rq.AddInteger(QStringLiteral("KategorieID"), id);
    k->KvbFunktion(rq, an);
    const int rc = an.GetInteger(QStringLiteral("RC"));
    if (rc == 0) {
        const QString name = an.GetString(QStringLiteral("Kategoriename"));
        if (baum <= 1) {
            Setze(teil, felder.baum1Name.isEmpty() ? felder.name : felder.baum1Name, name);
            if (autoRegeln() && autoRegeln()()) {
                for (int b = 0; b < 4; ++b) {
                    const int zid = an.GetInteger(QStringLiteral("KategorieIDBaum%1").arg(b + 2));
                    if (zid > 0 && teil.FieldIndex(felder.baumId[b]) >= 0) {
                        Setze(teil, felder.baumId[b], zid);
                        Setze(teil, felder.baumName[b], k->GetKategorieName(zid));
                    }
                }
            }
            // A rate of nothing never overwrites the part's own.
            const QString mwst = an.GetString(QStringLiteral("MwstSatz"));
            if (llround(StrToFloatDefTS(mwst, 0) * 100) != 0)
                Setze(teil, felder.mwst, mwst);
        } else {
            Setze(teil, felder.name, name);
        }
    } else if (id != KategorieBuiltin::Umbuchung) {
        MsgBox(an.GetString(QStringLiteral("RCText")), mtError, mbOk);
    }
    return id;
}

void ApplyCalendarText(controls::TVeltrumPopupCalendar* kalender)
{
    const QString text = kalender->text();
    if (text.size() != 10)
        return;
    const auto datum = controls::TextToDate(text, platform::now().date());
    if (!datum || *datum == QDate(1899, 12, 30))
        return;
    kalender->SetDate(*datum);
    if (kalender->OnDateChange)
        kalender->OnDateChange(kalender);
}

bool FuelleComboAusDataSet(QWidget* combo, TVXDataSet* daten, const QString& feld)
{
    auto* box = qobject_cast<QComboBox*>(combo);
    if (!box) {
        MsgBox(QStringLiteral("FuelleComboAusDataSet: unbekannter ComboBox-Typ übergeben!"), mtError, mbOk);
        return false;
    }
    box->clear();
    if (daten) {
        const int col = daten->FieldIndex(feld);
        for (int r = 0; col >= 0 && r < daten->RecordCount(); ++r)
            box->addItem(daten->FieldAt(r, col).AsString());
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
    return true;
}

void FillGegenkontoCombo(QComboBox* combo)
{
    combo->clear();
    combo->addItem(QString());
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("ListeGegenkonto"));
        konten->ExecuteAktion(rq, an);
        for (int i = 1; an.KeyExistsIdx(QStringLiteral("KontoId"), i); ++i)
            combo->addItem(an.GetStringIdx(QStringLiteral("KontoName"), i));
    }
    if (combo->isEditable())
        combo->setEditText(QString());
    else
        combo->setCurrentIndex(0);
}

namespace {
TBankSuche& banktabelle()
{
    static TBankSuche t;
    return t;
}

std::optional<TBankRow> FindeBank(const QString& blz)
{
    return banktabelle() && !blz.isEmpty() ? banktabelle()(blz) : std::nullopt;
}
} // namespace

void SetBanktabelle(TBankSuche suche) { banktabelle() = std::move(suche); }

TBankSuche BankSucheAus(const QList<TBankRow>& rows)
{
    auto index = std::make_shared<QHash<QString, TBankRow>>();
    index->reserve(rows.size());
    for (const TBankRow& r : rows)
        if (!index->contains(r.BLZ))
            index->insert(r.BLZ, r);
    return [index](const QString& blz) -> std::optional<TBankRow> {
        const auto it = index->constFind(blz.trimmed());
        return it == index->constEnd() ? std::nullopt : std::optional<TBankRow>(*it);
    };
}

QString GetBankname(const QString& blz)
{
    if (blz.isEmpty() || blz == QStringLiteral("n/a"))
        return QStringLiteral("n/a");
    const std::optional<TBankRow> bank = FindeBank(blz);
    return bank ? bank->Bankname : QString();
}

bool CheckOnlineKonto(int kontoId, int minTyp, int maxTyp)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const int typ = konten && kontoId > 0 ? konten->GetKontoTypByID(kontoId) : 0;
    const int zugang = typ != 0 ? konten->GetOnlineZugangByID(kontoId) : 0;
    return CheckOnlineKontoFakten(typ != 0, zugang, typ, minTyp, maxTyp);
}

QChar GetKontoIcon(int kontoId)
{
    KontoIconInfo info;
    info.kontoId = kontoId;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (kontoId > 0 && konten) {
        info.kontoTyp = konten->GetKontoTypByID(kontoId);
        info.blz = konten->GetBLZByID(kontoId).trimmed();
        if (const std::optional<TBankRow> bank = FindeBank(info.blz))
            info.bankIconId = bank->IconID;
    }
    return KontoIconZeichen(info);
}

QString BaumSpaltenName(int baumId, const QString& baumName)
{
    const QString name = baumName.trimmed();
    if (baumId == 1 && (name.isEmpty() || name == QLatin1String("Standard")))
        return QStringLiteral("Kategorie");
    if (baumId == 2 && (name.isEmpty() || name == QLatin1String("Steuer")))
        return QStringLiteral("Steuerkategorie");
    return name;
}

QString BaumCaption(int baumId, TBaumCaption art)
{
    auto* baum = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    const QString name = BaumSpaltenName(baumId, baum && baum->Seek(baumId) ? baum->GetBaumbezeichnung() : QString());
    switch (art) {
    case TBaumCaption::Layout:
        return name + QLatin1Char(':');
    case TBaumCaption::ButtonSpalte:
        return QLatin1Char(' ') + name;
    default:
        return name;
    }
}

void SetBaumCaption(QLabel* label, int baumId)
{
    label->setText(BaumCaption(baumId, TBaumCaption::Layout));
}

} // namespace px::shell
