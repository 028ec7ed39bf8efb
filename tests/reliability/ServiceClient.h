#pragma once
// A player's side of the game service for the load and power-loss suites: the game's own signed
// requests (net::ServiceRequests), posted over one kept-alive connection.
#include <json/json.h>

#include <memory>
#include <string>

#include "net/ServiceRequests.h"

namespace httplib {
class Client;
}

namespace kelvara::test {

struct ServiceReply {
    int status = 0;     // 0: no answer (the connection failed)
    Json::Value json;   // the answer, when it is a JSON object
    bool object = false;
    std::string error;  // why there was no answer
};

class ServiceClient {
public:
    // `root` is the service's base URL ("http://127.0.0.1:PORT/"); `salt` its signing salt.
    ServiceClient(const std::string& root, const std::string& salt);
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    const net::ServiceRequests& requests() const { return requests_; }
    ServiceReply post(const net::ServiceRequest& request);

private:
    std::string root_;
    net::ServiceRequests requests_;
    std::unique_ptr<httplib::Client> http_;
};

// The development signing salt the service and the game share.
std::string developmentSalt();

}  // namespace kelvara::test
