#pragma once
// A level on the scripted service where the calls to one endpoint wait for the test's answer and
// every other call fails, signed with the test's salt.
#include <optional>
#include <string>

#include "app/Settings.h"
#include "tests/board/GoalsTestSupport.h"

namespace kelvara::test {

class ScriptedEndpointFixture : public GoalsFixture {
protected:
    void awaitOnly(std::string endpoint, const std::string& salt) {
        harness->transport().setResponder([endpoint](const HttpCall& c) -> std::optional<HttpResponse> {
            if (c.url.find(endpoint) != std::string::npos) return std::nullopt;
            return ScriptedTransport::failure();
        });
        Settings s;
        s.signingSalt = salt;
        Settings::setCurrent(s);
    }
    void TearDown() override {
        Settings::setCurrent(Settings());
        GoalsFixture::TearDown();
    }
};

}  // namespace kelvara::test
