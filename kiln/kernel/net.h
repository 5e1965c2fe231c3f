// The platform's socket exports over the host's BSD sockets: Winsock-style
// descriptors, address records, descriptor sets, option codes and error codes.
#pragma once

#include <cstdint>

namespace kiln::kernel {

using X_SOCKET = int32_t;
constexpr X_SOCKET X_INVALID_SOCKET = -1;
constexpr int32_t X_SOCKET_ERROR = -1;

constexpr int32_t X_AF_INET = 2;
constexpr int32_t X_SOCK_STREAM = 1;
constexpr int32_t X_SOCK_DGRAM = 2;
constexpr int32_t X_IPPROTO_TCP = 6;
constexpr int32_t X_IPPROTO_UDP = 17;
// The secure game-data datagram protocol; carried as UDP here.
constexpr int32_t X_IPPROTO_VDP = 254;
constexpr int32_t X_SOL_SOCKET = 0xFFFF;
constexpr int32_t X_SO_REUSEADDR = 4;
constexpr int32_t X_SO_BROADCAST = 0x20;
constexpr int32_t X_SO_SNDBUF = 0x1001;
constexpr int32_t X_SO_RCVBUF = 0x1002;
constexpr int32_t X_TCP_NODELAY = 1;
constexpr uint32_t X_FIONBIO = 0x8004667E;
constexpr int32_t X_SD_RECEIVE = 0;
constexpr int32_t X_SD_SEND = 1;
constexpr int32_t X_SD_BOTH = 2;
constexpr int32_t X_FD_SETSIZE = 64;

// Error codes reported by NetDll_WSAGetLastError.
constexpr int32_t X_WSAEINTR = 10004;
constexpr int32_t X_WSAEBADF = 10009;
constexpr int32_t X_WSAEACCES = 10013;
constexpr int32_t X_WSAEFAULT = 10014;
constexpr int32_t X_WSAEINVAL = 10022;
constexpr int32_t X_WSAEMFILE = 10024;
constexpr int32_t X_WSAEWOULDBLOCK = 10035;
constexpr int32_t X_WSAEINPROGRESS = 10036;
constexpr int32_t X_WSAEALREADY = 10037;
constexpr int32_t X_WSAENOTSOCK = 10038;
constexpr int32_t X_WSAEMSGSIZE = 10040;
constexpr int32_t X_WSAENOPROTOOPT = 10042;
constexpr int32_t X_WSAEPROTONOSUPPORT = 10043;
constexpr int32_t X_WSAEOPNOTSUPP = 10045;
constexpr int32_t X_WSAEAFNOSUPPORT = 10047;
constexpr int32_t X_WSAEADDRINUSE = 10048;
constexpr int32_t X_WSAEADDRNOTAVAIL = 10049;
constexpr int32_t X_WSAENETUNREACH = 10051;
constexpr int32_t X_WSAECONNABORTED = 10053;
constexpr int32_t X_WSAECONNRESET = 10054;
constexpr int32_t X_WSAENOBUFS = 10055;
constexpr int32_t X_WSAEISCONN = 10056;
constexpr int32_t X_WSAENOTCONN = 10057;
constexpr int32_t X_WSAESHUTDOWN = 10058;
constexpr int32_t X_WSAETIMEDOUT = 10060;
constexpr int32_t X_WSAECONNREFUSED = 10061;
constexpr int32_t X_WSAEHOSTUNREACH = 10065;
constexpr int32_t X_WSASYSNOTREADY = 10091;
constexpr int32_t X_WSAVERNOTSUPPORTED = 10092;
constexpr int32_t X_WSANOTINITIALISED = 10093;

// IPv4 address record: port and address in network byte order.
struct XSockAddrIn {
  uint16_t sin_family = 0;
  uint16_t sin_port = 0;
  uint32_t sin_addr = 0;
  uint8_t sin_zero[8] = {};
};

struct XFdSet {
  uint32_t fd_count = 0;
  X_SOCKET fd_array[X_FD_SETSIZE] = {};
};

struct XTimeVal {
  int32_t tv_sec = 0;
  int32_t tv_usec = 0;
};

struct XWsaData {
  uint16_t version = 0;
  uint16_t high_version = 0;
};

// The secure network layer's start-up record is 13 bytes, the first its size.
constexpr int kXNetStartupParamsSize = 13;
int32_t NetDll_XNetStartup(const uint8_t* params);
int32_t NetDll_XNetCleanup();

// Counted: sockets work between the first start-up and the matching cleanup.
int32_t NetDll_WSAStartup(uint16_t version, XWsaData* data);
int32_t NetDll_WSACleanup();
int32_t NetDll_WSAGetLastError();

X_SOCKET NetDll_socket(int32_t family, int32_t type, int32_t protocol);
int32_t NetDll_closesocket(X_SOCKET s);
int32_t NetDll_shutdown(X_SOCKET s, int32_t how);
int32_t NetDll_ioctlsocket(X_SOCKET s, uint32_t command, uint32_t* argument);
int32_t NetDll_setsockopt(X_SOCKET s, int32_t level, int32_t option, const void* value, int32_t length);
int32_t NetDll_bind(X_SOCKET s, const XSockAddrIn* address, int32_t length);
int32_t NetDll_connect(X_SOCKET s, const XSockAddrIn* address, int32_t length);
int32_t NetDll_listen(X_SOCKET s, int32_t backlog);
// The accepted socket keeps the listening socket's blocking mode.
X_SOCKET NetDll_accept(X_SOCKET s, XSockAddrIn* address, int32_t* length);
int32_t NetDll_getsockname(X_SOCKET s, XSockAddrIn* address, int32_t* length);
int32_t NetDll_send(X_SOCKET s, const void* buffer, int32_t length, int32_t flags);
int32_t NetDll_recv(X_SOCKET s, void* buffer, int32_t length, int32_t flags);
int32_t NetDll_sendto(X_SOCKET s, const void* buffer, int32_t length, int32_t flags, const XSockAddrIn* to,
                      int32_t to_length);
int32_t NetDll_recvfrom(X_SOCKET s, void* buffer, int32_t length, int32_t flags, XSockAddrIn* from,
                        int32_t* from_length);
// Winsock select: nfds is ignored; the sets are rewritten to hold the ready
// descriptors; the result counts them, -1 on failure.
int32_t NetDll_select(int32_t nfds, XFdSet* read_set, XFdSet* write_set, XFdSet* except_set,
                      const XTimeVal* timeout);
int32_t NetDll___WSAFDIsSet(X_SOCKET s, XFdSet* set);

// Privileged ports: binds, connects and sends to a port of the table use its
// unprivileged partner; received and queried addresses map back (flag
// net_port_remap, "1000:21000,1020:21020" by default). Ports in host order.
uint16_t NetRemapPort(uint16_t port);
uint16_t NetUnmapPort(uint16_t port);
// Replaces the table from its text form; false (and no change) when the text
// is malformed.
bool NetSetPortRemap(const char* text);

// Test knob: the next start-ups fail with this error (0 for none).
void SetWSAStartupFailure(int32_t error);
// Host errno as the platform's error code.
int32_t WsaErrorFromErrno(int error);
// The platform's words for one of its socket error codes, as its message
// table gives them ("address already in use"); never null.
const char* NetErrorText(int32_t error);

}  // namespace kiln::kernel
