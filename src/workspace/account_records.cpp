#include "workspace/account_records.hpp"

namespace orvex::workspace {

using core::getField;
using core::putField;

ORVEX_RECORD_JSON(PublicUser, ORVEX_FIELDS_PublicUser)
ORVEX_RECORD_JSON(AuthSession, ORVEX_FIELDS_AuthSession)
ORVEX_RECORD_JSON(AuthBootstrap, ORVEX_FIELDS_AuthBootstrap)

}  // namespace orvex::workspace
