#pragma once

// The device protocol's transport, apart from the main window that owns its dispatch: the socket,
// the senders and the reply thread.

#include <atomic>
#include <functional>
#include <span>
#include <vector>

#include "platform/UdpSocket.h"
#include "wireless/main/proto/CommandCodec.h"

class QWidget;

// One datagram as the reply thread read it: the 512 bytes (zero past the datagram's end) and the
// sender's address.
struct TReceivedDatagram {
  TCommandPacket Packet{};
  platform::Endpoint From;
};

// The window the transport serves, the main window: the reply thread hands it each batch it reads,
// on the window's own thread; a start that fails disables its search, and its questions are
// asked over it.
class TTransportClient {
public:
  virtual QWidget& Window() = 0;
  virtual void DispatchReplies(const std::vector<TReceivedDatagram>& batch) = 0;
  virtual void DisableSearch() = 0;

protected:
  TTransportClient() = default;
  ~TTransportClient() = default;
  TTransportClient(const TTransportClient&) = delete;
  TTransportClient& operator=(const TTransportClient&) = delete;
};

// The one socket of the device protocol; null until OpenDeviceSocket has run.
extern platform::UdpSocket* UdpSocket;
// Set when the main window closes; the reply thread leaves its loop when it sees it.
extern std::atomic<bool> ReplyThreadStop;

// Opens, configures and binds the socket and starts the reply thread. False when it stopped with
// an error: searching is then disabled (or the program has been told to end).
bool OpenDeviceSocket(TTransportClient& client);
// Closes the socket and ends the reply thread; at program exit, and whenever the main window
// goes away. Safe to call more than once.
void CloseDeviceSocket();

// Sends the packet to one address, copies times.
void SendCopies(const TCommandPacket& packet, std::uint32_t address, unsigned copies);
// Sends the packet as limited broadcasts, each copy followed by a 10 ms pause; errors ignored.
void BroadcastCommand(const TCommandPacket& packet);
void BroadcastCommandN(const TCommandPacket& packet, unsigned copies);

// The reply thread hands the datagrams it reads to the client's DispatchReplies on the UI thread.
void StartReplyThread(TTransportClient& client);
void ReplyThreadProc(platform::UdpSocket& socket, TTransportClient* client);
// Reads the datagrams queued, a batch at most, and hands them over together. 1 when nothing was
// read, 0 otherwise.
int ReceiveReply(platform::UdpSocket& socket, TTransportClient* client);
// Waits up to seconds for a datagram, then reads those queued into the front of batch, each zero
// past its end; one longer than a packet is dropped. -1 on time-out or a socket error (or when
// every datagram read was dropped), else how many were read.
int RecvWithTimeout(platform::UdpSocket& socket, std::span<TReceivedDatagram> batch, int seconds);

// Ends the process with an exit code: when the port stays taken by another tool, or on a system
// the program does not run on. Tests put a recorder in its place.
extern std::function<void(int)> ExitProgram;
