#include "platform/LocalSocketSingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using platform::LocalSocketSingleInstance;

int argc = 1;
char arg0[] = "local_socket_single_instance_test";
char* argv[] = {arg0, nullptr};

class LocalSocketSingleInstanceTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { static QCoreApplication app(argc, argv); }

  // Lets the first copy's event loop run until the raise arrived or a second passed.
  static bool ProcessUntil(const int& raises, int wanted) {
    QDeadlineTimer deadline(1000);
    while (raises < wanted && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return raises >= wanted;
  }

  QTemporaryDir dir_;
  const QString title_ =
      QStringLiteral("Single instance test %1").arg(QUuid::createUuid().toString());
};

TEST_F(LocalSocketSingleInstanceTest, ASecondStartFindsTheFirstAndRaisesIt) {
  LocalSocketSingleInstance first(dir_.path());
  LocalSocketSingleInstance second(dir_.path());
  EXPECT_FALSE(first.RaiseRunningCopy(title_)) << "nothing runs yet";

  int raises = 0;
  first.Register(title_, [&] { ++raises; });
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 1));
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 2));
  EXPECT_EQ(raises, 2);

  // Another title is another program.
  EXPECT_FALSE(second.RaiseRunningCopy(title_ + QStringLiteral(" 2")));
}

TEST_F(LocalSocketSingleInstanceTest, TitlesCannotLeaveTheSocketFolder) {
  const LocalSocketSingleInstance instance(dir_.path());
  for (const QString& title : {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b"), title_}) {
    const QString path = instance.SocketPath(title);
    EXPECT_TRUE(path.startsWith(dir_.path() + u'/')) << path.toStdString();
    EXPECT_FALSE(path.mid(dir_.path().size() + 1).contains(u'/')) << path.toStdString();
    EXPECT_LE(path.size() - dir_.path().size(), 60) << "leaves room in a socket address";
  }
  EXPECT_NE(instance.SocketPath(QStringLiteral("a")), instance.SocketPath(QStringLiteral("b")));
}

TEST_F(LocalSocketSingleInstanceTest, AStaleSocketFileOfADeadCopyIsReplaced) {
  LocalSocketSingleInstance first(dir_.path());
  const QString path = first.SocketPath(title_);
  {
    // A copy that ended without cleaning up leaves its socket file behind.
    QLocalServer dead;
    dead.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(dead.listen(path));
  }
  QFile leftover(path);
  if (!leftover.exists()) {
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
  }
  LocalSocketSingleInstance second(dir_.path());
  EXPECT_FALSE(second.RaiseRunningCopy(title_)) << "a dead copy is no running copy";

  int raises = 0;
  first.Register(title_, [&] { ++raises; });
  EXPECT_TRUE(second.RaiseRunningCopy(title_));
  EXPECT_TRUE(ProcessUntil(raises, 1));
}

TEST_F(LocalSocketSingleInstanceTest, TheCopyIsGoneWhenItsObjectIs) {
  LocalSocketSingleInstance second(dir_.path());
  {
    LocalSocketSingleInstance first(dir_.path());
    first.Register(title_, [] {});
    EXPECT_TRUE(second.RaiseRunningCopy(title_));
  }
  EXPECT_FALSE(second.RaiseRunningCopy(title_));
}

}  // namespace
