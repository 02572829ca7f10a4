#pragma once
// The tax preview's pages: the page base every page derives from, the names of pages ("frmt_") and
// actions ("frma_") that the menu's links and the pages' buttons speak, and the menu builder.
#include <QFrame>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace px::taxview {

class TSteuerKern;

enum TFrameType : int {
    frmt_none = 0, frmt_grunddaten, frmt_einnahmen, frmt_fahrten, frmt_werbungskosten, frmt_einkuenfte, frmt_sonderausgaben,
    frmt_abzuege, frmt_result, frmt_overview, frmt_versicherungen,
};

enum TFrameAction : int {
    frma_none = 0, frma_working, frma_close, frma_confirm, frma_save, frma_load, frma_save_xml, frma_load_xml, frma_save_all,
    frma_load_all, frma_load_db_user, frma_save_db_user, frma_load_db_steuer, frma_save_db_steuer, frma_load_db, frma_save_db,
    frma_result, frma_about, frma_play_video,
};

struct TFrameTypeInfo {
    int id;
    const char* name;
    const char* menu;    // empty: no menu link
    int bild;            // image index, -1 none
    const char* caption; // window caption with %1 for the year
};
const QList<TFrameTypeInfo>& FrameTypes();
QString FrameActionName(int action);

// Trimmed and compared in lower case; 0 when unknown.
int GetFrameType(const QString& name);
int GetFrameAction(const QString& name);

using TFrameCallback = std::function<bool(int frameType, int frameAction, const QString& text)>;

class TSteuerFrame : public QFrame {
    Q_OBJECT
public:
    explicit TSteuerFrame(QWidget* parent = nullptr, int frameType = frmt_none);

    TFrameCallback FrameCallback;
    bool StayOnTop = false;
    // The record, items, options and years the page works on (handed over before LoadFrame).
    TSteuerKern* Kern = nullptr;
    QSet<int> KeySet{13, 27};
    int FrameType() const { return m_frameType; }

    // false when no callback is set.
    bool DoCallback(int action, const QString& text = {});

    virtual void DoFrameKey(int key, int shift, bool& handled);
    virtual void LoadFrame() {}
    virtual bool IsModified() const { return false; }
    virtual bool ApplyFrame() = 0;
    virtual void ApplyRefused() = 0;

protected:
    // The common frame of a page: caption on top, the content, and a bottom row with "&Schließen"
    // (and "Ü&bernehmen" on editing pages).
    void BaueRahmen(const QString& titel, bool mitUebernehmen);
    QVBoxLayout* Inhalt = nullptr;

public:
    QLabel* LabelTitel = nullptr;
    QPushButton* SCButtonConfirm = nullptr; // null on pages that only show
    QPushButton* SCButtonClose = nullptr;

private:
    int m_frameType;
};

// A page of the menu that this build does not have: says so and changes nothing.
class TFehlendeSeite : public TSteuerFrame {
    Q_OBJECT
public:
    TFehlendeSeite(QWidget* parent, int frameType);
    bool ApplyFrame() override { return true; }
    void ApplyRefused() override {}
};

class THTMLMenuBuilder {
public:
    enum Kind { Header = 1, Break = 2, Link = 3 };
    // 1 when added; 0 when the trimmed caption or link is longer than 30 characters.
    int AddEntry(int kind, const QString& caption, const QString& link, int image);
    int AddHeader(const QString& caption) { return AddEntry(Header, caption, {}, -1); }
    int AddBreak() { return AddEntry(Break, {}, {}, -1); }
    int AddLink(const QString& caption, const QString& link, int image) { return AddEntry(Link, caption, link, image); }
    void ClearEntries() { m_entries.clear(); }
    int Count() const { return int(m_entries.size()); }
    // The mini-HTML of the menu panel.
    QString GetHTML() const;

private:
    struct Entry {
        int kind;
        QString caption, link;
        int image;
    };
    QList<Entry> m_entries;
};

// The text of the unsaved-changes question.
QString UngespeichertFrage();

} // namespace px::taxview
