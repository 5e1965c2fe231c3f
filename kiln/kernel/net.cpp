/*
 * Carries Winsock-style socket calls over the host's BSD sockets, translating options, flags,
 * addresses and errors on the way. A descriptor here is the host's own file descriptor; the one
 * extra fact kept about it is whether it is a secure datagram socket, whose datagrams then go
 * through the link layer. Outgoing addresses pass through to_host, which swaps ports by the remap
 * table, and incoming ones return through from_host, which swaps them back. A failing socket call
 * leaves its code in a per-thread slot and returns -1, and calls that use a socket fail until
 * WSAStartup has succeeded.
 */
#include "kiln/kernel/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/kernel/xnet.h"
#include "kiln/kernel/xnet_link.h"

namespace kiln::kernel {

namespace {

// Success does not clear this, so it means something after a call returned -1. Select is the
// exception: it can store a failed connect's error and still return a count.
thread_local int32_t t_wsa_error = 0;

std::mutex& start_mutex() {
  static std::mutex m;
  return m;
}
int32_t g_start_count = 0;  // guarded by start_mutex
// Mirrors g_start_count > 0, so that socket calls can test it without taking start_mutex.
std::atomic<bool> g_started{false};
// While nonzero, WSAStartup returns this before it counts anything.
std::atomic<int32_t> g_startup_failure{0};

// X_SOCKET_ERROR and X_INVALID_SOCKET are both -1, so functions that return a descriptor can end
// with this too.
int32_t fail(int32_t error) {
  t_wsa_error = error;
  return X_SOCKET_ERROR;
}
// Must directly follow the failed host call, because a later library call may overwrite errno.
int32_t fail_errno() { return fail(WsaErrorFromErrno(errno)); }

// Records the error itself on false, so the caller has just to return -1.
bool started() {
  if (g_started.load()) return true;
  t_wsa_error = X_WSANOTINITIALISED;
  return false;
}

// from is the port the title uses, to the one the host sees; both in host byte order.
struct PortPair {
  uint16_t from;
  uint16_t to;
};
std::mutex& remap_mutex() {
  static std::mutex m;
  return m;
}
// Searched front to back under remap_mutex, so the earlier of two pairs with the same port wins.
std::vector<PortPair>& remap_table() {
  static std::vector<PortPair> table{{1000, 21000}, {1020, 21020}, {80, 21080}};
  return table;
}
// What the flag's getter shows. It changes together with the table under remap_mutex, and the
// starting text, the starting table and the flag's default must list the same pairs.
std::string g_remap_text = "1000:21000,1020:21020,80:21080";

// Builds a local table and assigns it to out after the whole text has parsed, so a malformed text
// leaves out as it was. Null or empty text is valid and gives an empty table, which turns
// remapping off.
bool parse_remap(const char* text, std::vector<PortPair>* out) {
  std::vector<PortPair> table;
  const char* p = text;
  while (p && *p) {
    char* end = nullptr;
    const unsigned long from = std::strtoul(p, &end, 10);
    // end == p means no digits were read. Port 0 is refused as a source, so a bind to port 0 still
    // reaches the host as a request for any free port.
    if (end == p || *end != ':' || from == 0 || from > 65535) return false;
    p = end + 1;
    const unsigned long to = std::strtoul(p, &end, 10);
    if (end == p || to > 65535) return false;
    table.push_back({uint16_t(from), uint16_t(to)});
    p = end;
    // A trailing comma is accepted: in "80:21080," the comma is skipped and the loop ends on the
    // terminator.
    if (*p == ',') ++p;
    else if (*p != '\0') return false;
  }
  *out = std::move(table);
  return true;
}

// The setter parses and stores in one step, which leaves nothing for on_applied to do.
cvar::FlagRegistrar g_remap_flag([] {
  cvar::FlagEntry e;
  e.name = "net_port_remap";
  e.type = cvar::FlagType::kString;
  e.group = "Network";
  e.help = "Privileged ports and the unprivileged ports used in their place, as from:to pairs.";
  e.validator = [](const std::string& v) {
    std::vector<PortPair> table;
    return parse_remap(v.c_str(), &table);
  };
  e.setter = [](const std::string& v) { return NetSetPortRemap(v.c_str()); };
  // Returns a copy made while the lock is held, since NetSetPortRemap may replace the string from
  // another thread.
  e.getter = [] {
    std::lock_guard<std::mutex> lock(remap_mutex());
    return g_remap_text;
  };
  e.on_applied = [] {};
  e.lifecycle = cvar::kLifecycleStartup;
  e.default_value = "1000:21000,1020:21020,80:21080";
  return e;
}());

// Outgoing addresses: remapped ports; the any-address is this instance's.
void to_host(const XSockAddrIn& in, sockaddr_in* out, bool bind) {
  std::memset(out, 0, sizeof *out);
  out->sin_family = AF_INET;
  // The table holds host-order ports, so the port is swapped, looked up and swapped back: a
  // title's 1000 goes out as 21000.
  out->sin_port = htons(NetRemapPort(ntohs(in.sin_port)));
  out->sin_addr.s_addr = in.sin_addr;
  if (bind && in.sin_addr == 0) out->sin_addr.s_addr = NetInstanceAddress();
}

void from_host(const sockaddr_in& in, XSockAddrIn* out) {
  *out = XSockAddrIn{};
  out->sin_family = uint16_t(X_AF_INET);
  // The title sees the port it knows: 21000 from the host is reported as 1000.
  out->sin_port = htons(NetUnmapPort(ntohs(in.sin_port)));
  out->sin_addr = in.sin_addr.s_addr;
}

// The secure datagram sockets: their datagrams carry the link's framing.
struct SecureSockets {
  std::mutex mutex;
  // Holds a descriptor at most once, because set_secure removes it before adding it.
  std::vector<X_SOCKET> fds;
};
SecureSockets& secure_sockets() {
  static SecureSockets s;
  return s;
}
bool is_secure(X_SOCKET s) {
  std::lock_guard<std::mutex> lock(secure_sockets().mutex);
  return std::find(secure_sockets().fds.begin(), secure_sockets().fds.end(), s) != secure_sockets().fds.end();
}
// Called for each new socket, secure or not: the host reuses descriptor numbers, and a plain
// socket must not inherit the mark of an earlier one.
void set_secure(X_SOCKET s, bool secure) {
  std::lock_guard<std::mutex> lock(secure_sockets().mutex);
  auto& fds = secure_sockets().fds;
  fds.erase(std::remove(fds.begin(), fds.end(), s), fds.end());
  if (secure) fds.push_back(s);
}

// A longer length than the 16-byte record is fine. Callers report each failure here, a wrong
// family included, as X_WSAEFAULT.
bool valid_address(const XSockAddrIn* address, int32_t length) {
  return address != nullptr && length >= int32_t(sizeof(XSockAddrIn)) && address->sin_family == X_AF_INET;
}

}  // namespace

// A port without a pair passes through unchanged, so 5000 stays 5000.
uint16_t NetRemapPort(uint16_t port) {
  std::lock_guard<std::mutex> lock(remap_mutex());
  for (const PortPair& pair : remap_table())
    if (pair.from == port) return pair.to;
  return port;
}

// The reverse search, on the to side. If two pairs share a target port, the earlier pair's source
// is reported.
uint16_t NetUnmapPort(uint16_t port) {
  std::lock_guard<std::mutex> lock(remap_mutex());
  for (const PortPair& pair : remap_table())
    if (pair.to == port) return pair.from;
  return port;
}

// Parses before locking, then replaces table and text under one lock so that readers see them
// agree. Sockets already bound keep the host port they have.
bool NetSetPortRemap(const char* text) {
  std::vector<PortPair> table;
  if (!parse_remap(text, &table)) return false;
  std::lock_guard<std::mutex> lock(remap_mutex());
  remap_table() = std::move(table);
  // A std::string cannot be built from null; empty text matches the empty table that null parses
  // to.
  g_remap_text = text ? text : "";
  return true;
}

// Errors without a case of their own become X_WSAEINVAL, while 0 stays 0, so the result is nonzero
// for every real error.
int32_t WsaErrorFromErrno(int error) {
  switch (error) {
    case 0: return 0;
    case EINTR: return X_WSAEINTR;
    // Winsock has no file descriptors to be bad, so a closed or unknown one is reported as not
    // being a socket.
    case EBADF: return X_WSAENOTSOCK;
    case EACCES: case EPERM: return X_WSAEACCES;
    case EFAULT: return X_WSAEFAULT;
    case EINVAL: return X_WSAEINVAL;
    case EMFILE: case ENFILE: return X_WSAEMFILE;
#if EAGAIN != EWOULDBLOCK
    // On Linux both names have the same value, and a repeated case label would not compile.
    case EAGAIN:
#endif
    // A non-blocking connect that has just begun gives EINPROGRESS on the host, but Winsock
    // callers expect "would block" and then wait with select.
    case EWOULDBLOCK: case EINPROGRESS: return X_WSAEWOULDBLOCK;
    case EALREADY: return X_WSAEALREADY;
    case ENOTSOCK: return X_WSAENOTSOCK;
    case EMSGSIZE: return X_WSAEMSGSIZE;
    case ENOPROTOOPT: return X_WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return X_WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return X_WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return X_WSAEAFNOSUPPORT;
    case EADDRINUSE: return X_WSAEADDRINUSE;
    case EADDRNOTAVAIL: return X_WSAEADDRNOTAVAIL;
    case ENETUNREACH: case ENETDOWN: return X_WSAENETUNREACH;
    case ECONNABORTED: return X_WSAECONNABORTED;
    case ECONNRESET: return X_WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return X_WSAENOBUFS;
    case EISCONN: return X_WSAEISCONN;
    case ENOTCONN: return X_WSAENOTCONN;
    // Reached by sending on a connection already shut down; the send calls suppress the signal
    // that would otherwise come first.
    case EPIPE: return X_WSAESHUTDOWN;
    case ETIMEDOUT: return X_WSAETIMEDOUT;
    case ECONNREFUSED: return X_WSAECONNREFUSED;
    case EHOSTUNREACH: return X_WSAEHOSTUNREACH;
    default: return X_WSAEINVAL;
  }
}

// Returns string literals, so the caller must not free them. It covers codes that
// WsaErrorFromErrno does not produce, such as X_WSAEINPROGRESS and the start-up errors.
const char* NetErrorText(int32_t error) {
  switch (error) {
    case 0: return "no error";
    case X_WSAEINTR: return "the call was interrupted";
    case X_WSAEBADF: case X_WSAENOTSOCK: return "not a socket";
    case X_WSAEACCES: return "permission denied";
    case X_WSAEFAULT: return "a bad address";
    case X_WSAEINVAL: return "an invalid argument";
    case X_WSAEMFILE: return "too many open sockets";
    case X_WSAEWOULDBLOCK: return "the operation would block";
    case X_WSAEINPROGRESS: return "an operation is in progress";
    case X_WSAEALREADY: return "the operation is already under way";
    case X_WSAEMSGSIZE: return "the message is too long";
    case X_WSAENOPROTOOPT: return "the option is not known";
    case X_WSAEPROTONOSUPPORT: return "the protocol is not supported";
    case X_WSAEOPNOTSUPP: return "the operation is not supported";
    case X_WSAEAFNOSUPPORT: return "the address family is not supported";
    case X_WSAEADDRINUSE: return "address already in use";
    case X_WSAEADDRNOTAVAIL: return "the address is not available on this machine";
    case X_WSAENETUNREACH: return "the network is unreachable";
    case X_WSAECONNABORTED: return "the connection was aborted";
    case X_WSAECONNRESET: return "the connection was reset by the peer";
    case X_WSAENOBUFS: return "no buffer space is left";
    case X_WSAEISCONN: return "the socket is already connected";
    case X_WSAENOTCONN: return "the socket is not connected";
    case X_WSAESHUTDOWN: return "the socket was shut down";
    case X_WSAETIMEDOUT: return "the connection timed out";
    case X_WSAECONNREFUSED: return "the connection was refused";
    case X_WSAEHOSTUNREACH: return "the host is unreachable";
    case X_WSASYSNOTREADY: return "the network is not ready";
    case X_WSAVERNOTSUPPORTED: return "the socket version is not supported";
    case X_WSANOTINITIALISED: return "the network is not started";
    default: return "an unknown socket error";
  }
}

// Null parameters are accepted. The error is returned directly and does not become the thread's
// last error.
int32_t NetDll_XNetStartup(const uint8_t* params) {
  if (params != nullptr && params[0] != kXNetStartupParamsSize) return X_WSAEINVAL;
  return 0;
}

int32_t NetDll_XNetCleanup() { return 0; }

// Reports failure by its return value and leaves the thread's last error alone. Failed start-ups
// are not counted, so they need no cleanup.
int32_t NetDll_WSAStartup(uint16_t version, XWsaData* data) {
  if (const int32_t error = g_startup_failure.load()) return error;
  // The low byte is the major version: 0x0202 passes with 2, 0x0101 is refused with 1.
  if ((version & 0xFF) < 2) return X_WSAVERNOTSUPPORTED;
  if (data != nullptr) {
    data->version = 0x0202;
    data->high_version = 0x0202;
  }
  // Count and flag must change under one lock; otherwise a cleanup running in between could clear
  // the flag while the count is already back at 1.
  std::lock_guard<std::mutex> lock(start_mutex());
  g_start_count += 1;
  g_started.store(true);
  return 0;
}

// After two start-ups, the first cleanup leaves sockets usable and the second stops them. Open
// descriptors are not closed here.
int32_t NetDll_WSACleanup() {
  std::lock_guard<std::mutex> lock(start_mutex());
  if (g_start_count <= 0) return fail(X_WSANOTINITIALISED);
  g_start_count -= 1;
  if (g_start_count == 0) g_started.store(false);
  return 0;
}

int32_t NetDll_WSAGetLastError() { return t_wsa_error; }

// Stays in force for later start-ups until it is set back to 0; it does not undo one that already
// succeeded.
void SetWSAStartupFailure(int32_t error) { g_startup_failure.store(error); }


X_SOCKET NetDll_socket(int32_t family, int32_t type, int32_t protocol) {
  if (!started()) return X_INVALID_SOCKET;
  if (family != X_AF_INET) return fail(X_WSAEAFNOSUPPORT);
  int host_type;
  // Protocol 0 picks the usual protocol of the type. The secure protocol is accepted with
  // datagrams but not with streams.
  if (type == X_SOCK_STREAM && (protocol == X_IPPROTO_TCP || protocol == 0)) host_type = SOCK_STREAM;
  else if (type == X_SOCK_DGRAM && (protocol == X_IPPROTO_UDP || protocol == X_IPPROTO_VDP || protocol == 0))
    host_type = SOCK_DGRAM;
  else return fail(X_WSAEPROTONOSUPPORT);
  // The host gets protocol 0, so a secure socket is an ordinary UDP socket to it and differs just
  // by the mark set below. Close-on-exec keeps it out of programs the process starts.
  const int fd = ::socket(AF_INET, host_type | SOCK_CLOEXEC, 0);
  if (fd < 0) return fail_errno();
  set_secure(fd, protocol == X_IPPROTO_VDP);
  return fd;
}

int32_t NetDll_closesocket(X_SOCKET s) {
  if (!started()) return X_SOCKET_ERROR;
  if (s < 0) return fail(X_WSAENOTSOCK);
  // The mark goes before the close: once closed, the number can be handed to another thread's new
  // secure socket, and clearing it later would strip that socket's mark.
  set_secure(s, false);
  if (::close(s) != 0) return fail_errno();
  return 0;
}

int32_t NetDll_shutdown(X_SOCKET s, int32_t how) {
  if (!started()) return X_SOCKET_ERROR;
  int host_how;
  switch (how) {
    case X_SD_RECEIVE: host_how = SHUT_RD; break;
    case X_SD_SEND: host_how = SHUT_WR; break;
    case X_SD_BOTH: host_how = SHUT_RDWR; break;
    default: return fail(X_WSAEINVAL);
  }
  if (::shutdown(s, host_how) != 0) return fail_errno();
  return 0;
}

// Handles the one command that switches blocking mode; a nonzero argument means non-blocking.
int32_t NetDll_ioctlsocket(X_SOCKET s, uint32_t command, uint32_t* argument) {
  if (!started()) return X_SOCKET_ERROR;
  if (command != X_FIONBIO || argument == nullptr) return fail(X_WSAEINVAL);
  // The current flags are read first so that the others survive the write.
  const int flags = ::fcntl(s, F_GETFL);
  if (flags < 0) return fail_errno();
  const int wanted = *argument != 0 ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  if (::fcntl(s, F_SETFL, wanted) != 0) return fail_errno();
  return 0;
}

// Takes the first four bytes of the value as an integer, and options outside the list below fail
// with X_WSAENOPROTOOPT.
int32_t NetDll_setsockopt(X_SOCKET s, int32_t level, int32_t option, const void* value, int32_t length) {
  if (!started()) return X_SOCKET_ERROR;
  if (value == nullptr || length < 4) return fail(X_WSAEFAULT);
  int32_t v;
  // Copied rather than dereferenced, since the caller's pointer need not be aligned.
  std::memcpy(&v, value, sizeof v);
  int host_level, host_option;
  // The platform's numbers are not the host's, so each level and option pair is translated by
  // name.
  if (level == X_SOL_SOCKET && option == X_SO_REUSEADDR) { host_level = SOL_SOCKET; host_option = SO_REUSEADDR; }
  else if (level == X_SOL_SOCKET && option == X_SO_BROADCAST) { host_level = SOL_SOCKET; host_option = SO_BROADCAST; }
  else if (level == X_SOL_SOCKET && option == X_SO_SNDBUF) { host_level = SOL_SOCKET; host_option = SO_SNDBUF; }
  else if (level == X_SOL_SOCKET && option == X_SO_RCVBUF) { host_level = SOL_SOCKET; host_option = SO_RCVBUF; }
  else if (level == X_IPPROTO_TCP && option == X_TCP_NODELAY) { host_level = IPPROTO_TCP; host_option = TCP_NODELAY; }
  else return fail(X_WSAENOPROTOOPT);
  const int host_value = v;
  if (::setsockopt(s, host_level, host_option, &host_value, sizeof host_value) != 0) return fail_errno();
  return 0;
}

int32_t NetDll_bind(X_SOCKET s, const XSockAddrIn* address, int32_t length) {
  if (!started()) return X_SOCKET_ERROR;
  if (!valid_address(address, length)) return fail(X_WSAEFAULT);
  sockaddr_in host;
  // true lets a zero address become this instance's loopback address.
  to_host(*address, &host, true);
  if (::bind(s, reinterpret_cast<const sockaddr*>(&host), sizeof host) != 0) return fail_errno();
  return 0;
}

// On a non-blocking socket this normally returns -1 with X_WSAEWOULDBLOCK, and NetDll_select later
// tells whether the connect succeeded.
int32_t NetDll_connect(X_SOCKET s, const XSockAddrIn* address, int32_t length) {
  if (!started()) return X_SOCKET_ERROR;
  if (!valid_address(address, length)) return fail(X_WSAEFAULT);
  sockaddr_in host;
  to_host(*address, &host, false);
  if (::connect(s, reinterpret_cast<const sockaddr*>(&host), sizeof host) != 0) return fail_errno();
  return 0;
}

int32_t NetDll_listen(X_SOCKET s, int32_t backlog) {
  if (!started()) return X_SOCKET_ERROR;
  if (::listen(s, backlog) != 0) return fail_errno();
  return 0;
}

X_SOCKET NetDll_accept(X_SOCKET s, XSockAddrIn* address, int32_t* length) {
  if (!started()) return X_INVALID_SOCKET;
  // Checked before accepting, so a bad buffer does not use up a waiting connection. With a null
  // address the length is not looked at.
  if (address != nullptr && (length == nullptr || *length < int32_t(sizeof(XSockAddrIn)))) return fail(X_WSAEFAULT);
  sockaddr_in host{};
  socklen_t host_length = sizeof host;
  const int fd = ::accept4(s, reinterpret_cast<sockaddr*>(&host), &host_length, SOCK_CLOEXEC);
  if (fd < 0) return fail_errno();
  // Accepted sockets take the listening socket's properties, blocking mode too.
  const int listen_flags = ::fcntl(s, F_GETFL);
  // Linux does not pass O_NONBLOCK on to an accepted socket, so it is copied by hand. A blocking
  // listener needs nothing, as new sockets start out blocking.
  if (listen_flags >= 0 && (listen_flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  if (address != nullptr) {
    from_host(host, address);
    *length = int32_t(sizeof(XSockAddrIn));
  }
  return fd;
}

// A title that bound port 1000 on the any-address reads back port 1000, though the host holds
// 21000, together with the instance's loopback address.
int32_t NetDll_getsockname(X_SOCKET s, XSockAddrIn* address, int32_t* length) {
  if (!started()) return X_SOCKET_ERROR;
  if (address == nullptr || length == nullptr || *length < int32_t(sizeof(XSockAddrIn))) return fail(X_WSAEFAULT);
  sockaddr_in host{};
  socklen_t host_length = sizeof host;
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&host), &host_length) != 0) return fail_errno();
  from_host(host, address);
  *length = int32_t(sizeof(XSockAddrIn));
  return 0;
}

int32_t NetDll_send(X_SOCKET s, const void* buffer, int32_t length, int32_t flags) {
  if (!started()) return X_SOCKET_ERROR;
  // A null buffer is allowed when there is nothing to send.
  if (length < 0 || (buffer == nullptr && length > 0)) return fail(X_WSAEFAULT);
  // MSG_NOSIGNAL makes a broken connection return EPIPE; without it the default SIGPIPE would end
  // the process.
  const ssize_t n = ::send(s, buffer, size_t(length), MSG_NOSIGNAL | (flags & MSG_OOB));
  if (n < 0) return fail_errno();
  // May be less than length on a stream. The cast cannot overflow because length itself was an
  // int32_t.
  return int32_t(n);
}

int32_t NetDll_recv(X_SOCKET s, void* buffer, int32_t length, int32_t flags) {
  if (!started()) return X_SOCKET_ERROR;
  if (length < 0 || (buffer == nullptr && length > 0)) return fail(X_WSAEFAULT);
  // These two flags have the same values in Winsock and on Linux, so masking is enough and other
  // bits are dropped.
  const ssize_t n = ::recv(s, buffer, size_t(length), flags & (MSG_OOB | MSG_PEEK));
  if (n < 0) return fail_errno();
  return int32_t(n);
}

int32_t NetDll_sendto(X_SOCKET s, const void* buffer, int32_t length, int32_t flags, const XSockAddrIn* to,
                      int32_t to_length) {
  if (!started()) return X_SOCKET_ERROR;
  if (length < 0 || (buffer == nullptr && length > 0)) return fail(X_WSAEFAULT);
  if (!valid_address(to, to_length)) return fail(X_WSAEFAULT);
  sockaddr_in host;
  to_host(*to, &host, false);
  // A secure socket's datagram is framed by the link layer. Both paths are read alike: a negative
  // result is explained by errno.
  const ssize_t n = is_secure(s) ? LinkSendTo(s, buffer, size_t(length), host)
                                 : ::sendto(s, buffer, size_t(length), MSG_NOSIGNAL,
                                            reinterpret_cast<const sockaddr*>(&host), sizeof host);
  if (n < 0) return fail_errno();
  return int32_t(n);
}

int32_t NetDll_recvfrom(X_SOCKET s, void* buffer, int32_t length, int32_t flags, XSockAddrIn* from,
                        int32_t* from_length) {
  if (!started()) return X_SOCKET_ERROR;
  if (length < 0 || (buffer == nullptr && length > 0)) return fail(X_WSAEFAULT);
  // Checked before receiving, so a bad address buffer does not cost a datagram.
  if (from != nullptr && (from_length == nullptr || *from_length < int32_t(sizeof(XSockAddrIn))))
    return fail(X_WSAEFAULT);
  sockaddr_in host{};
  socklen_t host_length = sizeof host;
  const ssize_t n = is_secure(s) ? LinkReceiveFrom(s, buffer, size_t(length), &host)
                                 : ::recvfrom(s, buffer, size_t(length), 0, reinterpret_cast<sockaddr*>(&host),
                                              &host_length);
  if (n < 0) return fail_errno();
  if (from != nullptr) {
    // The sender's port is mapped back, and a reply to this address is mapped forward again by
    // to_host, so it reaches the same host port.
    from_host(host, from);
    *from_length = int32_t(sizeof(XSockAddrIn));
  }
  return int32_t(n);
}

// Runs in four steps: merge the sets into one poll list, wait, collect socket errors, then rewrite
// each set. A failure returns before the rewriting, so the caller's sets stay as they were.
int32_t NetDll_select(int32_t nfds, XFdSet* read_set, XFdSet* write_set, XFdSet* except_set,
                      const XTimeVal* timeout) {
  if (!started()) return X_SOCKET_ERROR;
  XFdSet* sets[3] = {read_set, write_set, except_set};
  const short events[3] = {POLLIN, POLLOUT, POLLPRI};
  // Room for the worst case, three full sets with no socket in common: 192 entries.
  pollfd fds[3 * X_FD_SETSIZE];
  int count = 0;
  for (int k = 0; k < 3; ++k) {
    if (sets[k] == nullptr) continue;
    // The count comes from the caller, and a larger one would run past the set's array.
    if (sets[k]->fd_count > uint32_t(X_FD_SETSIZE)) return fail(X_WSAEINVAL);
    for (uint32_t i = 0; i < sets[k]->fd_count; ++i) {
      const X_SOCKET s = sets[k]->fd_array[i];
      if (s < 0) return fail(X_WSAENOTSOCK);
      int j = 0;
      while (j < count && fds[j].fd != s) ++j;
      // A socket found in several sets gets one entry with the events combined: in both the read
      // and write sets it waits for POLLIN | POLLOUT.
      if (j == count) fds[count++] = pollfd{s, 0, 0};
      fds[j].events |= events[k];
    }
  }
  // With nothing to watch and no timeout, poll would wait forever.
  if (count == 0) return fail(X_WSAEINVAL);
  int wait_ms = -1;
  if (timeout != nullptr) {
    if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return fail(X_WSAEINVAL);
    // Microseconds round up so that a short wait does not become a busy poll: 1 us gives 1 ms, and
    // 2 s with 1500 us gives 2002 ms. The 64-bit sum cannot overflow, and the next line clamps it
    // to what poll takes.
    const int64_t ms = int64_t(timeout->tv_sec) * 1000 + (int64_t(timeout->tv_usec) + 999) / 1000;
    wait_ms = ms > INT32_MAX ? INT32_MAX : int(ms);
  }
  const int r = ::poll(fds, nfds_t(count), wait_ms);
  if (r < 0) return fail_errno();
  for (int j = 0; j < count; ++j)
    if (fds[j].revents & POLLNVAL) return fail(X_WSAENOTSOCK);
  // A socket whose non-blocking connect failed is reported in the exception
  // set (and not as writable), with its error as the thread's last error.
  int32_t pending_error = 0;
  bool failed[3 * X_FD_SETSIZE] = {};
  for (int j = 0; j < count; ++j) {
    if (!(fds[j].revents & (POLLERR | POLLHUP))) continue;
    int so_error = 0;
    socklen_t so_length = sizeof so_error;
    // Reading SO_ERROR also clears it, so it is fetched once per socket here and remembered in
    // failed for all three sets.
    if (::getsockopt(fds[j].fd, SOL_SOCKET, SO_ERROR, &so_error, &so_length) == 0 && so_error != 0) {
      failed[j] = true;
      pending_error = WsaErrorFromErrno(so_error);
    }
  }
  int32_t ready = 0;
  for (int k = 0; k < 3; ++k) {
    if (sets[k] == nullptr) continue;
    // Built apart from the input, which is still being read. A socket ready in two sets counts
    // twice in the result.
    XFdSet out;
    for (uint32_t i = 0; i < sets[k]->fd_count; ++i) {
      const X_SOCKET s = sets[k]->fd_array[i];
      // This search needs no bound, as the first pass entered every socket of the sets.
      int j = 0;
      while (fds[j].fd != s) ++j;
      short hit = fds[j].revents & events[k];
      // A read on a socket in error returns at once, so it counts as readable.
      if (k == 0 && (fds[j].revents & POLLERR)) hit = 1;
      if (k == 1) hit = failed[j] ? 0 : short(hit | (fds[j].revents & POLLERR));
      if (k == 2 && failed[j]) hit = 1;
      bool seen = false;
      // A socket listed twice in the input appears once in the output.
      for (uint32_t m = 0; m < out.fd_count; ++m) seen = seen || out.fd_array[m] == s;
      if (hit && !seen) out.fd_array[out.fd_count++] = s;
    }
    ready += int32_t(out.fd_count);
    *sets[k] = out;
  }
  // Stored although the call succeeds, so that NetDll_WSAGetLastError can explain the exception
  // set. If several connects failed, the last one in poll order is kept.
  if (pending_error != 0) t_wsa_error = pending_error;
  return ready;
}

int32_t NetDll___WSAFDIsSet(X_SOCKET s, XFdSet* set) {
  if (set == nullptr) return 0;
  // Clamped because a caller may pass a set whose count exceeds its array.
  const uint32_t n = set->fd_count < uint32_t(X_FD_SETSIZE) ? set->fd_count : uint32_t(X_FD_SETSIZE);
  for (uint32_t i = 0; i < n; ++i)
    if (set->fd_array[i] == s) return 1;
  return 0;
}

}  // namespace kiln::kernel
