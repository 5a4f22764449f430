/*
 * Maps a host errno value to a platform error code with one stateless switch, in which several
 * host causes can share a code.
 */
#include "platform/system/host_errors.h"

#include <cerrno>

#include "platform/api/window.h"

namespace platform {

DWORD errorFromErrno(int hostError) {
    switch (hostError) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL:
            return ERROR_INVALID_NAME;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case ELOOP:  // a link put on a resolved path
            return ERROR_ACCESS_DENIED;
        // A number without a case of its own, such as EIO, becomes a write fault, so an unlisted
        // failure can never be read as ERROR_SUCCESS.
        default:
            return ERROR_WRITE_FAULT;
    }
}

}  // namespace platform
