#pragma once

// A small HTTP server for tests: loopback only, on a port the system picks, one
// connection at a time on a thread of its own. Each request's head is read, then the
// connection goes to the current handler, which answers (or holds back, trickles, never
// ends) as the test needs.
#include <juce_core/juce_core.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace etest
{
class LoopbackServer : private juce::Thread
{
public:
    using Handler = std::function<void (LoopbackServer&, juce::StreamingSocket&)>;

    LoopbackServer() : juce::Thread ("loopback HTTP server")
    {
        listening = listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~LoopbackServer() override
    {
        signalThreadShouldExit();
        release();
        stopThread (10000);
        listener.close();
    }

    bool isListening() const { return listening; }

    juce::String url() const
    {
        return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/downloads/vl-version.json";
    }

    void setHandler (Handler h)
    {
        const std::lock_guard<std::mutex> hold (lock);
        handler = std::move (h);
    }

    // Lets every held answer (and every later one) go.
    void release()
    {
        released = true;
        releasedEvent.signal();
    }

    // For handlers: blocks until the test releases the answer; false when the server stops.
    bool waitForRelease()
    {
        while (! released)
        {
            if (threadShouldExit())
                return false;
            releasedEvent.wait (50);
        }
        return ! threadShouldExit();
    }

    bool stopping() { return threadShouldExit(); }

    // Sends all of it, waiting while the client's buffers are full, without raising
    // SIGPIPE when the client has gone; false once it has (or the server stops).
    bool send (juce::StreamingSocket& client, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const auto n = ::send (client.getRawSocketHandle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
            {
                sent += (size_t) n;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && ! threadShouldExit())
            {
                client.waitUntilReady (false, 50);
                continue;
            }
            return false;
        }
        return true;
    }

    void answer (juce::StreamingSocket& client, int status, const std::string& body)
    {
        send (client, "HTTP/1.1 " + std::to_string (status) + " Status\r\nContent-Type: application/json\r\nContent-Length: "
                          + std::to_string (body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }

    std::atomic<int> requests { 0 };
    std::atomic<bool> clientHungUp { false };

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            if (listener.waitUntilReady (true, 50) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client == nullptr || ! readRequestHead (*client))
                continue;

            ++requests;
            Handler h;
            {
                const std::lock_guard<std::mutex> hold (lock);
                h = handler;
            }
            if (h)
                h (*this, *client);
        }
    }

    bool readRequestHead (juce::StreamingSocket& client)
    {
        std::string head;
        char buffer[1024];
        while (head.find ("\r\n\r\n") == std::string::npos && head.size() < 65536)
        {
            if (threadShouldExit())
                return false;
            const int ready = client.waitUntilReady (true, 50);
            if (ready < 0)
                return false;
            if (ready == 0)
                continue;
            const int n = client.read (buffer, (int) sizeof (buffer), false);
            if (n <= 0)
                return false;
            head.append (buffer, (size_t) n);
        }
        return true;
    }

    juce::StreamingSocket listener;
    bool listening = false;
    std::mutex lock;
    Handler handler;
    std::atomic<bool> released { false };
    juce::WaitableEvent releasedEvent { true };
};

inline LoopbackServer::Handler answering (int status, std::string body)
{
    return [status, body] (LoopbackServer& s, juce::StreamingSocket& client) { s.answer (client, status, body); };
}
} // namespace etest
