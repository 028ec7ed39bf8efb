#include "server/DatabaseUrl.h"

namespace service {

bool isPostgresUrl(const std::string& url) {
    return url.rfind("postgres://", 0) == 0 || url.rfind("postgresql://", 0) == 0;
}

std::string redactedUrl(const std::string& url) {
    std::string out = url;
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        // The password may hold '@', '/' or '?' unescaped: it runs to the URL's last '@'. An '@'
        // further on (in a parameter) only hides more than the password.
        const size_t at = out.rfind('@');
        const size_t colon = out.find(':', start);
        if (at != std::string::npos && at > start && colon < at)
            out.replace(colon + 1, at - colon - 1, "***");
    }
    // password=... among the query parameters.
    for (size_t p = out.find("password="); p != std::string::npos; p = out.find("password=", p + 1)) {
        if (p > 0 && out[p - 1] != '?' && out[p - 1] != '&') continue;
        const size_t value = p + 9;
        const size_t end = out.find('&', value);
        out.replace(value, (end == std::string::npos ? out.size() : end) - value, "***");
    }
    return out;
}

}  // namespace service
