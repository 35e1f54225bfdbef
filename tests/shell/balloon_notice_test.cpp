#include "shell/balloon_notice.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

namespace varnelle::test {
namespace {

TEST(BalloonNotice, FadesInRestsAndFadesOutByItself) {
  BalloonNotice notice;
  notice.Request(QStringLiteral("保存数据完成！"), QPoint(200, 200));
  EXPECT_TRUE(notice.isVisible());
  EXPECT_EQ(notice.CurrentText(), QStringLiteral("保存数据完成！"));
  EXPECT_FALSE(notice.hasFocus());
  EXPECT_TRUE(notice.testAttribute(Qt::WA_ShowWithoutActivating));

  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return notice.Transparency() == BalloonNotice::kRestingTransparency; }, 1000));
  // It rests about a second before fading.
  QTest::qWait(BalloonNotice::kRestMs / 2);
  EXPECT_EQ(notice.Transparency(), BalloonNotice::kRestingTransparency);
  EXPECT_TRUE(QTest::qWaitFor([&] { return notice.IsIdle(); }, 3000));
  EXPECT_FALSE(notice.isVisible());
}

// What a person watching the notice sees, sampled every few milliseconds until it is idle.
struct Sample {
  qint64 ms;
  QString text;  // empty while nothing is shown
  int transparency;
};

std::vector<Sample> Watch(BalloonNotice& notice, const std::function<void(const Sample&)>& each) {
  std::vector<Sample> samples;
  QElapsedTimer clock;
  clock.start();
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  sampler.setInterval(5);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    samples.push_back({clock.elapsed(), notice.CurrentText(), notice.Transparency()});
    each(samples.back());
  });
  sampler.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notice.IsIdle(); }, 10000));
  return samples;
}

// How long `text` was seen at the resting transparency: from its first to its last sample there.
qint64 RestLength(const std::vector<Sample>& samples, const QString& text) {
  qint64 from = -1, to = -1;
  for (const Sample& s : samples) {
    if (s.text != text || s.transparency != BalloonNotice::kRestingTransparency) continue;
    if (from < 0) from = s.ms;
    to = s.ms;
  }
  return to - from;
}

// The second notice comes while the first is at some point of its course; the first still runs
// its whole course, then the second runs its own.
struct QueuedCase {
  const char* when;
  // Asks for the second notice at the first sample of the first notice where this holds.
  std::function<bool(const Sample& before, const Sample& now)> ready;
};

TEST(BalloonNotice, QueuedNoticeWaitsUntilTheShownOneHasRestedItsFullTime) {
  const QString first = QStringLiteral("删除成功！");
  const QString second = QStringLiteral("保存数据完成！");
  constexpr int kRest = BalloonNotice::kRestingTransparency;
  const QueuedCase cases[] = {
      {"at once, while the first fades in", [](const Sample&, const Sample&) { return true; }},
      {"while the first rests",
       [](const Sample&, const Sample& now) { return now.transparency == kRest; }},
      {"while the first fades out",
       [](const Sample& before, const Sample& now) {
         return before.transparency == kRest && now.transparency > kRest;
       }},
  };
  for (const QueuedCase& c : cases) {
    SCOPED_TRACE(c.when);
    BalloonNotice notice;
    QStringList log;
    QObject::connect(&notice, &BalloonNotice::noticeShown,
                     [&log](const QString& text) { log << "+" + text; });
    QObject::connect(&notice, &BalloonNotice::noticeHidden,
                     [&log](const QString& text) { log << "-" + text; });
    QSignalSpy idle(&notice, &BalloonNotice::becameIdle);

    notice.Request(first, QPoint(100, 100));
    bool asked = false;
    Sample before{0, first, 100};
    const std::vector<Sample> samples = Watch(notice, [&](const Sample& now) {
      const bool ready = now.text == first && c.ready(before, now);
      before = now;
      if (!asked && ready) {
        notice.Request(second, QPoint(300, 300));
        asked = true;
        EXPECT_FALSE(notice.IsIdle());
      }
    });
    EXPECT_TRUE(asked);

    // Each is seen whole, the second only after the first has gone.
    EXPECT_EQ(log, (QStringList{"+" + first, "-" + first, "+" + second, "-" + second}));
    EXPECT_EQ(idle.count(), 1) << "idle only once both have gone";

    // Timers may fire a little early; a rest cut short, or never reached, is far below this.
    EXPECT_GE(RestLength(samples, first), BalloonNotice::kRestMs - 100) << "the first";
    EXPECT_GE(RestLength(samples, second), BalloonNotice::kRestMs - 100) << "the second";
    EXPECT_LT(RestLength(samples, first), 2 * BalloonNotice::kRestMs);
  }
}

}  // namespace
}  // namespace varnelle::test
