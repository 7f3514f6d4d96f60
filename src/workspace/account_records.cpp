/*
 * Generates the JSON conversions declared in the header for PublicUser, AuthSession and
 * AuthBootstrap from their field-list macros, each preceded by a field check over the same list.
 */
#include "workspace/account_records.hpp"

#include "core/common/member_count.hpp"

namespace orvex::workspace {

using core::getField;
using core::putField;

ORVEX_CHECK_FIELDS(PublicUser, ORVEX_FIELDS_PublicUser);
ORVEX_RECORD_JSON(PublicUser, ORVEX_FIELDS_PublicUser)
ORVEX_CHECK_FIELDS(AuthSession, ORVEX_FIELDS_AuthSession);
ORVEX_RECORD_JSON(AuthSession, ORVEX_FIELDS_AuthSession)
ORVEX_CHECK_FIELDS(AuthBootstrap, ORVEX_FIELDS_AuthBootstrap);
ORVEX_RECORD_JSON(AuthBootstrap, ORVEX_FIELDS_AuthBootstrap)

}  // namespace orvex::workspace
