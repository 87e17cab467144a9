#include "standins/phone/modules/Forward.h"

#define FAMILY_GLUEAPI PHONE_EXPORT
#define FAMILY_HUBAPI PHONE_EXPORT
#define FAMILY_VOLAPI PHONE_EXPORT
#define FAMILY_MEDAPI PHONE_OMIT
#define FAMILY_ReplAPI PHONE_EXPORT

#define TELA_FUNCTION(family, name, Result, parameters) FAMILY_##family(name, Result parameters)
#include "standins/phone/Functions.inc"
