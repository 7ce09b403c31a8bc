// Many clients at once: connections that idle between requests or send their headers slowly hold
// only their own thread, so another client's request is answered at once.
#include "BackendFixture.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace backendtest
{
namespace
{
// A connected socket to the backend; -1 when it cannot connect.
int Connect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& text)
{
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// What arrives until the peer closes or a second passes without anything.
std::string ReadAnswer(int fd)
{
    timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}
} // namespace

// The server keeps a connection that sends nothing for its keep-alive time (5 s): a request that
// is answered within 2 s was not queued behind the 200 idle ones or the slow one.
TEST_F(BackendTest, IdleAndSlowConnectionsHoldBackNoRequest)
{
    std::vector<int> open;
    for (int i = 0; i < 200; ++i)
    {
        const int fd = Connect(m_backend.Port());
        ASSERT_GE(fd, 0) << "connection " << i;
        open.push_back(fd);
    }
    const int slow = Connect(m_backend.Port());
    ASSERT_GE(slow, 0);
    open.push_back(slow);
    const std::string head = std::string("GET /currentTime HTTP/1.1\r\nHost: 127.0.0.1\r\nCorvane-App-Id: ") + kAppId +
                             "\r\nConnection: close\r\n";
    ASSERT_TRUE(SendAll(slow, head));

    httplib::Client client("127.0.0.1", m_backend.Port());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    const httplib::Result answer = client.Get("/currentTime", {{"Corvane-App-Id", kAppId}});
    ASSERT_TRUE(answer) << "no answer while 200 connections idle and one sends its headers slowly";
    EXPECT_EQ(answer->status, 200);

    // The slow client ends its headers and is answered too.
    ASSERT_TRUE(SendAll(slow, "\r\n"));
    const std::string slowAnswer = ReadAnswer(slow);
    EXPECT_EQ(slowAnswer.rfind("HTTP/1.1 200", 0), 0u) << slowAnswer.substr(0, 80);
    for (int fd : open)
        ::close(fd);
}
} // namespace backendtest
