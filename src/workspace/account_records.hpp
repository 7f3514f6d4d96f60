#pragma once
// Account records that cross the bridge: what leaves the host about an account (never its
// password hash), the result of a sign-in or registration, and the start-up record.

#include <optional>
#include <string>
#include <vector>

#include "core/common/json.hpp"

namespace orvex::workspace {

using Json = core::Json;

// An optional value written as null (not omitted) when absent.
template <class T>
struct Nullable : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
};

template <class T>
void putField(Json& j, const char* key, const Nullable<T>& value) {
    if (value) {
        j[key] = *value;
    } else {
        j[key] = nullptr;
    }
}
template <class T>
void getField(const Json& j, const char* key, Nullable<T>& value) {
    const Json& v = j.at(key);
    if (v.is_null()) {
        value.reset();
    } else {
        value = v.template get<T>();
    }
}

struct PublicUser {
    std::string id;
    std::string username;
    std::string displayName;
    std::string createdAt;
};
#define ORVEX_FIELDS_PublicUser(F) F(id) F(username) F(displayName) F(createdAt)

struct AuthSession {
    PublicUser user;
    std::string dataRoot;
    std::string documentsRoot;
};
#define ORVEX_FIELDS_AuthSession(F) F(user) F(dataRoot) F(documentsRoot)

struct AuthBootstrap {
    std::vector<PublicUser> users;
    Nullable<PublicUser> currentUser;
    bool migrated = false;
    std::string dataRoot;
};
#define ORVEX_FIELDS_AuthBootstrap(F) F(users) F(currentUser) F(migrated) F(dataRoot)

void to_json(Json& j, const PublicUser& v);
void from_json(const Json& j, PublicUser& v);
void to_json(Json& j, const AuthSession& v);
void from_json(const Json& j, AuthSession& v);
void to_json(Json& j, const AuthBootstrap& v);
void from_json(const Json& j, AuthBootstrap& v);

}  // namespace orvex::workspace
