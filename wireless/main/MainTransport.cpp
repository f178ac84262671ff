// The device socket and the reply thread that hands what it reads to the main window.

#include "wireless/main/MainTransport.h"

#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/WindowFinder.h"
#include "wireless/main/WaitMs.h"

platform::UdpSocket* UdpSocket = nullptr;
std::atomic<bool> ReplyThreadStop{false};
std::function<void(int)> ExitProgram = [](int code) {
  std::fflush(nullptr);
  // Like the old process exit: no destructors, the windows simply vanish with the process.
  std::_Exit(code);
};

namespace {

// The reply thread's handle is kept so that the program can wait for it at exit instead of
// leaving it to die inside a receive.
class TReplyThread {
public:
  TReplyThread() = default;
  // Not every way out passes the main window's destructor: when the display goes away the
  // toolkit calls exit(), which destroys only globals such as this one. A thread still running
  // then would abort the process.
  ~TReplyThread() { Stop(); }
  TReplyThread(const TReplyThread&) = delete;
  TReplyThread& operator=(const TReplyThread&) = delete;

  void Start(platform::UdpSocket& socket, TTransportClient& client) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable()) return;
    ReplyThreadStop.store(false);
    socket_ = &socket;
    thread_ = std::thread(ReplyThreadProc, std::ref(socket), &client);
  }

  void Stop() {
    std::thread finished;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!thread_.joinable()) return;
      ReplyThreadStop.store(true);
      // Woken, the thread never stays blocked on a socket about to close.
      socket_->Wake();
      finished = std::move(thread_);
    }
    finished.join();
  }

private:
  std::mutex mutex_;
  std::thread thread_;
  platform::UdpSocket* socket_ = nullptr;
};

// Made at the first start, it goes at exit before the toolkit's own globals, all made earlier,
// that the running thread may still be using.
TReplyThread& ReplyThread() {
  static TReplyThread thread;
  return thread;
}

bool SocketLibraryStarted = false;

constexpr std::uint32_t kBroadcastPauseMs = 10;
constexpr std::uint32_t kAnyAddress = 0;

const QString kApplicationClass = QStringLiteral("TApplication");

// Another tool of the maker that holds the port, and what to ask its user.
struct TOtherTool {
  QString Title;
  QString Question;
  QString Refusal;
};

// In the order they are looked for; the first window found is the one asked about.
const std::array<TOtherTool, 3>& OtherTools() {
  static const QString prinzorQuestion = QStringLiteral(
      "Please close the Prinzoria utility before running the Wavelorn. Do you want to close the "
      "Prinzoria utility now ?");
  static const QString prinzorRefusal = QStringLiteral(
      "We cannot run the Wavelorn and Prinzoria simultaneously. Please run Wavelorn later.");
  static const std::array<TOtherTool, 3> tools{{
      {QStringLiteral("Findalo"),
       QStringLiteral("Please close the Findalo utility before running the Wavelorn. Do you want "
                      "to close the Findalo utility now ?"),
       QStringLiteral("We cannot run the Wavelorn and Findalo simultaneously. Please run Wavelorn "
                      "later.")},
      {QStringLiteral("Korvane Prinzor"), prinzorQuestion, prinzorRefusal},
      {QStringLiteral("Prinzor"), prinzorQuestion, prinzorRefusal},
  }};
  return tools;
}

void CloseSocketAndLibrary(platform::UdpSocket& socket) {
  socket.Close();
  socket.Cleanup();
  SocketLibraryStarted = false;
}

}  // namespace

// Each copy is followed by the pause the devices need between datagrams. Send errors are
// ignored and nothing is re-sent: each caller's own timer decides what a missing reply means.
void SendCopies(const TCommandPacket& packet, std::uint32_t address, unsigned copies) {
  if (UdpSocket == nullptr) return;
  const platform::Endpoint to{address, UdpSocket->Port()};
  for (unsigned i = 0; i < copies; ++i) {
    UdpSocket->SendTo(packet.Bytes.data(), packet.Bytes.size(), to);
    WaitMs(kBroadcastPauseMs, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Transport.

bool OpenDeviceSocket(TTransportClient& client) {
  platform::Services& services = platform::services();
  platform::UdpSocket* const socket = services.udpSocket;
  platform::MessageBoxes& boxes = *services.messageBoxes;
  UdpSocket = socket;

  const int started = socket->Startup();
  if (started != 0) {
    boxes.ShowMessage(
        QString::asprintf("Error %u starting windows sockets", static_cast<unsigned>(started)));
    client.DisableSearch();
    return false;
  }
  SocketLibraryStarted = true;
  if (!socket->Open()) {
    boxes.ShowMessage(QString::asprintf("socket failed with: %d\n", socket->LastError()));
    client.DisableSearch();
    return false;
  }
  if (!socket->EnableBroadcast()) {
    boxes.ShowMessage(QString::asprintf("setsockopt failed with: %d\n", socket->LastError()));
    client.DisableSearch();
    return false;
  }

  if (!socket->Bind(kAnyAddress, socket->Port())) {
    QString bindText = QString::asprintf("bind failed with: %d\n", socket->LastError());
    platform::WindowFinder* const finder = services.windowFinder;
    platform::WindowHandle window = 0;
    const TOtherTool* tool = nullptr;
    for (const TOtherTool& other : OtherTools()) {
      window = finder->Find(kApplicationClass, other.Title);
      if (window != 0) {
        tool = &other;
        break;
      }
    }
    bool bound = false;
    if (tool != nullptr) {
      const platform::MsgResult answer =
          boxes.Show(&client.Window(), tool->Question, QStringLiteral("Information"),
                     platform::MsgIcon::Question, platform::MsgButtons::YesNo);
      if (answer != platform::MsgResult::Yes) {
        CloseSocketAndLibrary(*socket);
        client.DisableSearch();
        boxes.Show(&client.Window(), tool->Refusal, QStringLiteral("Information"),
                   platform::MsgIcon::Question, platform::MsgButtons::Ok);
        ExitProgram(1);
        return false;
      }
      finder->Close(window);
      WaitMs(1000, true);
      bound = socket->Bind(kAnyAddress, socket->Port());
      if (!bound) bindText = QString::asprintf("bind failed with: %d\n", socket->LastError());
    }
    if (!bound) {
      boxes.ShowMessage(bindText);
      CloseSocketAndLibrary(*socket);
      client.DisableSearch();
      return false;
    }
  }

  StartReplyThread(client);
  return true;
}

void CloseDeviceSocket() {
  ReplyThread().Stop();
  if (UdpSocket != nullptr && SocketLibraryStarted) CloseSocketAndLibrary(*UdpSocket);
  UdpSocket = nullptr;
}

void BroadcastCommand(const TCommandPacket& packet) { BroadcastCommandN(packet, kBroadcastCopies); }

void BroadcastCommandN(const TCommandPacket& packet, unsigned copies) {
  if (UdpSocket == nullptr) return;
  SendCopies(packet, UdpSocket->BroadcastAddress(), copies);
}

void StartReplyThread(TTransportClient& client) {
  if (UdpSocket != nullptr) ReplyThread().Start(*UdpSocket, client);
}

void ReplyThreadProc(platform::UdpSocket& socket, TTransportClient* client) {
  for (;;) {
    // False: woken for the end, or the socket is gone; either way there is nothing more to read.
    if (!socket.WaitReadable()) break;
    ReceiveReply(socket, client);
    if (ReplyThreadStop.load()) break;
  }
}

int ReceiveReply(platform::UdpSocket& socket, TTransportClient* client) {
  // A burst of replies (a full device table answers every copy of a request) then costs one
  // wake-up, one receive and one hand-over per batch instead of per datagram. Larger batches were
  // no faster: a receive's set-up grows with the batch.
  constexpr std::size_t kReplyBatch = 32;
  if (ReplyThreadStop.load()) return 0;
  // Kept from one receive to the next; the receive zeroes every packet past its datagram's end.
  thread_local std::vector<TReceivedDatagram> received(kReplyBatch);
  const int read = RecvWithTimeout(socket, received, 1);
  if (read < 0) return 1;
  // The copy handed over holds only what was read: batches wait while the UI thread is busy.
  std::vector<TReceivedDatagram> batch(received.begin(), received.begin() + read);
  // Queued calls to one object run in the order posted, so batches keep their arrival order.
  QMetaObject::invokeMethod(
      &client->Window(), [client, batch = std::move(batch)] { client->DispatchReplies(batch); },
      Qt::QueuedConnection);
  return 0;
}

int RecvWithTimeout(platform::UdpSocket& socket, std::span<TReceivedDatagram> batch, int seconds) {
  std::vector<platform::DatagramSlot> targets(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) targets[i].data = batch[i].Packet.Bytes.data();
  const int read = socket.ReceiveBatch(targets, kCommandPacketSize, seconds);
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(read, 0)); ++i) {
    batch[i].From = targets[i].from;
  }
  return read;
}
