#include "services/common/ServiceProtocol.h"

#include "services/common/ResultTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace px::services {
namespace {

const QChar kSep(3);

QString Req(const QStringList& entries) { return entries.join(kSep); }

// A caller's buffer: the request in front, filled with 'x' behind it so that stray writes show.
struct Buffer {
    std::vector<char> bytes;
    char* address;
    std::int32_t size;

    Buffer(const QString& request, int n) : bytes(std::size_t(n) + 16, 'x'), address(bytes.data()), size(n)
    {
        const QByteArray r = request.toUtf8();
        const std::size_t len = std::min<std::size_t>(std::size_t(r.size()), std::size_t(n) - 1);
        std::memcpy(bytes.data(), r.constData(), len);
        bytes[len] = '\0';
    }
    QString Text() const { return QString::fromUtf8(bytes.data(), qsizetype(strnlen(bytes.data(), std::size_t(size)))); }
    tKeyValueBearbeitung Answer() const
    {
        tKeyValueBearbeitung kv;
        kv.SetText(Text());
        return kv;
    }
    bool TailUntouched() const
    {
        for (std::size_t i = std::size_t(size); i < bytes.size(); ++i)
            if (bytes[i] != 'x')
                return false;
        return true;
    }
};

void Call(ServiceProtocol& p, Buffer& b) { p.Run(&b.address, &b.size); }

// A function whose answer is a value of the requested length.
void Echo(ServiceProtocol& p)
{
    const int n = p.Request().GetInteger(QStringLiteral("Laenge"));
    p.Answer().AddInteger(QStringLiteral("RC"), 0);
    p.Answer().AddString(QStringLiteral("Wert"), QString(qMax(0, n), QLatin1Char('a')));
    p.Reply();
}

TEST(ServiceProtocol, AnswerRuleAtTheBufferBoundary)
{
    ServiceProtocol p(RcText(-1));
    p.Register(QStringLiteral("Echo"), Echo);
    const QString request = Req({QStringLiteral("Funktion=Echo"), QStringLiteral("Laenge=200")});
    const int L = int(QStringLiteral("RC=0").size() + 1 + QStringLiteral("Wert=").size() + 200);

    struct Case {
        const char* name;
        int size;
        bool fits;
        bool unchanged;
    } cases[] = {
        {"length + 1 bytes is too small", L + 1, false, false},
        {"length + 2 bytes holds the answer", L + 2, true, false},
        {"below the overflow answer: left unchanged", 50, false, true},
        {"overflow answer exactly fits", 66, false, false}, // 62 characters + 3 digits + terminator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b(request, c.size);
        const QString before = b.Text();
        Call(p, b);
        EXPECT_TRUE(b.TailUntouched());
        if (c.unchanged) {
            EXPECT_EQ(b.Text(), before);
        } else if (c.fits) {
            EXPECT_EQ(b.Answer().GetInteger(QStringLiteral("RC")), 0);
            EXPECT_EQ(b.Text().toUtf8().size(), L);
        } else {
            EXPECT_EQ(b.Text(), Req({QStringLiteral("RC=-99"), QStringLiteral("RCText=Der globale Datenpuffer ist zu klein"),
                                     QStringLiteral("NeededSize=%1").arg(L + 1)}));
        }
        EXPECT_FALSE(p.Busy());
    }
}

TEST(ServiceProtocol, UnknownFunctionsAnswerEachLibrarysText)
{
    for (const QString& text : {RcText(-1), DataxchgUndefinedText()}) {
        ServiceProtocol p(text);
        p.Register(QStringLiteral("ChangeUser"), Echo);
        p.Register(QStringLiteral("Internet"), Echo);
        for (const QString& request : {QStringLiteral("Laenge=3"), QStringLiteral("Funktion="), QStringLiteral("Funktion=changeUser"),
                                       QStringLiteral("Funktion=internet"), QString()}) {
            SCOPED_TRACE(request.toStdString());
            Buffer b(request, 200);
            Call(p, b);
            EXPECT_EQ(b.Text(), Req({QStringLiteral("RC=-1"), QStringLiteral("RCText=") + text}));
        }
    }
    EXPECT_EQ(RcText(-1), QStringLiteral("Undefinierter Fehler (-1)"));
    EXPECT_EQ(DataxchgUndefinedText(), QStringLiteral("undefinierter Fehler -1"));
}

TEST(ServiceProtocol, ReentryAndSecondThreadGetTheBusyAnswer)
{
    ServiceProtocol p(RcText(-1));
    QString inner, other;
    p.Register(QStringLiteral("Echo"), Echo);
    p.Register(QStringLiteral("Verschachtelt"), [&](ServiceProtocol& self) {
        Buffer again(QStringLiteral("Funktion=Echo"), 100);
        self.Run(&again.address, &again.size);
        inner = again.Text();
        std::thread t([&] {
            Buffer b(QStringLiteral("Funktion=Echo"), 100);
            self.Run(&b.address, &b.size);
            other = b.Text();
        });
        t.join();
        self.Answer().AddInteger(QStringLiteral("RC"), 0);
        self.Answer().AddString(QStringLiteral("Wer"), QStringLiteral("erster"));
        self.Reply();
    });
    Buffer first(QStringLiteral("Funktion=Verschachtelt"), 200);
    Call(p, first);
    const QString busy = Req({QStringLiteral("RC=-1"), QStringLiteral("RCText=Undefinierter Fehler (-1)")});
    EXPECT_EQ(inner, busy);
    EXPECT_EQ(other, busy);
    EXPECT_EQ(first.Text(), Req({QStringLiteral("RC=0"), QStringLiteral("Wer=erster")}));

    // The flag is free again after the call.
    Buffer next(Req({QStringLiteral("Funktion=Echo"), QStringLiteral("Laenge=1")}), 100);
    Call(p, next);
    EXPECT_EQ(next.Answer().GetInteger(QStringLiteral("RC")), 0);
}

TEST(ServiceProtocol, RepeatAfterOverflowIsAnsweredFromTheKeptAnswer)
{
    ServiceProtocol p(RcText(-1));
    int sent = 0;
    p.Register(QStringLiteral("Senden"), [&](ServiceProtocol& self) {
        ++sent;
        self.Answer().AddInteger(QStringLiteral("RC"), 0);
        for (int i = 1; i <= 20; ++i)
            self.Answer().AddStringIdx(QStringLiteral("RCText"), QStringLiteral("Auftrag ausgeführt"), i);
        self.Reply();
    });
    const QString request = Req({QStringLiteral("Funktion=Senden"), QStringLiteral("Anzahl=20")});

    Buffer small(request, 100);
    Call(p, small);
    ASSERT_EQ(small.Answer().GetInteger(QStringLiteral("RC")), kRcOverflow);
    const int needed = small.Answer().GetInteger(QStringLiteral("NeededSize"));

    Buffer still(request, needed); // not strictly larger: overflow again, still kept
    Call(p, still);
    EXPECT_EQ(still.Answer().GetInteger(QStringLiteral("RC")), kRcOverflow);

    Buffer large(request, needed + 1);
    Call(p, large);
    EXPECT_EQ(large.Answer().GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(large.Answer().GetStringIdx(QStringLiteral("RCText"), 20), QStringLiteral("Auftrag ausgeführt"));
    EXPECT_EQ(sent, 1);

    // Delivered: the same request later is a new request.
    Buffer again(request, needed + 1);
    Call(p, again);
    EXPECT_EQ(sent, 2);

    // Another request between the two drops the kept answer.
    Buffer overflow(request, 100);
    Call(p, overflow);
    Buffer between(QStringLiteral("Funktion=Unbekannt"), 100);
    Call(p, between);
    Buffer repeat(request, needed + 1);
    Call(p, repeat);
    EXPECT_EQ(sent, 4);
}

TEST(ServiceProtocol, RefusedArgumentsAndFailuresInsideACall)
{
    ServiceProtocol p(RcText(-1));
    p.Register(QStringLiteral("Wirft"), [](ServiceProtocol&) { throw std::runtime_error("engine"); });
    p.Register(QStringLiteral("Echo"), Echo);

    Buffer b(QStringLiteral("Funktion=Echo"), 100);
    std::int32_t zero = 0;
    char* none = nullptr;
    p.Run(nullptr, &b.size);
    p.Run(&b.address, nullptr);
    p.Run(&none, &b.size);
    p.Run(&b.address, &zero);
    EXPECT_EQ(b.Text(), QStringLiteral("Funktion=Echo"));

    Buffer fails(QStringLiteral("Funktion=Wirft"), 100);
    Call(p, fails);
    EXPECT_EQ(fails.Text(), Req({QStringLiteral("RC=-1"), QStringLiteral("RCText=Undefinierter Fehler (-1)")}));
    EXPECT_FALSE(p.Busy());

    // A request without its terminator is read up to the buffer's end only.
    Buffer open(QString(), 13);
    std::memcpy(open.bytes.data(), "Funktion=Echo", 13);
    Call(p, open);
    EXPECT_TRUE(open.TailUntouched());
    EXPECT_EQ(open.Text(), Req({QStringLiteral("RC=0"), QStringLiteral("Wert=")}));
}

TEST(ServiceProtocol, AnswersFromOutsideTheEntryOnlyDuringACall)
{
    ServiceProtocol p(RcText(-1));
    tKeyValueBearbeitung rc0;
    rc0.AddInteger(QStringLiteral("RC"), 0);
    EXPECT_FALSE(p.ReplyOutsideCall(rc0));

    bool written = false;
    p.Register(QStringLiteral("Rueckruf"), [&](ServiceProtocol& self) {
        std::thread t([&] { EXPECT_FALSE(self.ReplyOutsideCall(rc0)); });
        t.join();
        written = self.ReplyOutsideCall(rc0);
    });
    Buffer b(QStringLiteral("Funktion=Rueckruf"), 100);
    Call(p, b);
    EXPECT_TRUE(written);
    EXPECT_EQ(b.Text(), QStringLiteral("RC=0"));
    EXPECT_FALSE(p.ReplyOutsideCall(rc0));
}

TEST(ServiceProtocol, SizeStatistics)
{
    ServiceProtocol p(RcText(-1));
    p.Register(QStringLiteral("Echo"), Echo);
    p.Register(QStringLiteral("Still"), [](ServiceProtocol&) {});
    Buffer b(Req({QStringLiteral("Funktion=Echo"), QStringLiteral("Laenge=10")}), 100);
    Call(p, b);
    EXPECT_EQ(p.MaxRequestSize(), 24);
    EXPECT_EQ(p.MaxAnswerSize(), 21);
    // A function that writes no answer leaves the request; the buffer's size counts.
    Buffer s(QStringLiteral("Funktion=Still"), 300);
    Call(p, s);
    EXPECT_EQ(s.Text(), QStringLiteral("Funktion=Still"));
    EXPECT_EQ(p.MaxAnswerSize(), 300);
}

} // namespace
} // namespace px::services
