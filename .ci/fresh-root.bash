# Fresh minimal Debian roots for CI, sourced by .ci/run (as root).
#
# A pristine root (debootstrap --variant=minbase, no package lists) is made
# once a day and kept under $fresh_root_cache; every use gets a copy of its
# own, with the host's CA certificates, name servers, /proc, /sys and /dev
# (with /dev/pts) mounted, and the host's downloaded .deb files linked into
# its apt cache. cleanup_fresh_roots, run on exit, stops what is still
# running in the copies, unmounts, links the .deb files the copies fetched
# back into the host's apt cache, and removes the copies.

fresh_root_cache=/var/cache/hollowmere-ci
fresh_root_suite=bookworm
fresh_root_mirror=http://deb.debian.org/debian
host_debs=/var/cache/apt/archives
# Root's PATH and a user's, as Debian sets them in /etc/profile and login.defs.
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

fresh_roots=()
fresh_root_mounts=()

# The directory of today's pristine root, made when there is none.
pristine_root() {
  local root
  root=$fresh_root_cache/$fresh_root_suite-minbase-$(date -u +%F)
  if [ ! -d "$root" ]; then
    mkdir -p "$fresh_root_cache"
    local building
    building=$(mktemp -d "$fresh_root_cache/building.XXXXXX")
    echo "debootstrap --variant=minbase $fresh_root_suite into $root" >&2
    if ! debootstrap --variant=minbase --cache-dir="$host_debs" "$fresh_root_suite" "$building" \
      "$fresh_root_mirror" >"$building.log" 2>&1; then
      tail -n 30 "$building.log" >&2
      rm -rf --one-file-system "$building" "$building.log"
      return 1
    fi
    rm -f "$building.log"
    chmod 755 "$building"
    # The sources of Debian's own container image, and its lack of package lists.
    rm -f "$building/etc/apt/sources.list"
    cat >"$building/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $fresh_root_mirror
Suites: $fresh_root_suite $fresh_root_suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $fresh_root_mirror-security
Suites: $fresh_root_suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    find "$building/var/lib/apt/lists" "$building/var/cache/apt" -type f -delete
    # Another run may have made today's root meanwhile; either is as good.
    mv -T "$building" "$root" 2>/dev/null || rm -rf --one-file-system "$building"
    local old
    for old in "$fresh_root_cache/$fresh_root_suite"-minbase-*; do
      [ "$old" = "$root" ] || rm -rf --one-file-system "$old"
    done
  fi
  echo "$root"
}

# Sets fresh_root to the directory of a new copy of the pristine root, ready
# to use. (Not in a subshell: cleanup_fresh_roots must learn of the copy.)
new_fresh_root() {
  local pristine copy
  pristine=$(pristine_root)
  copy=$(mktemp -d "$fresh_root_cache/run.XXXXXX")
  chmod 755 "$copy"
  fresh_roots+=("$copy")
  cp -a "$pristine/." "$copy/"
  link_debs "$host_debs" "$copy/var/cache/apt/archives"
  # The host's network inspects TLS: the root trusts what the host trusts.
  mkdir -p "$copy/etc/ssl/certs" "$copy/usr/local/share/ca-certificates"
  cp /etc/ssl/certs/ca-certificates.crt "$copy/etc/ssl/certs/"
  find /usr/local/share/ca-certificates -maxdepth 1 -name '*.crt' -exec cp -t "$copy/usr/local/share/ca-certificates/" {} +
  # What a container gets from its runtime: the host's name servers, and
  # the loopback's names.
  cp /etc/resolv.conf "$copy/etc/resolv.conf"
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$copy/etc/hosts"
  mount_in "$copy/proc" -t proc proc
  mount_in "$copy/sys" -t sysfs sysfs
  mount_in "$copy/dev" --bind /dev
  mount_in "$copy/dev/pts" --bind /dev/pts
  mount_in "$copy/dev/shm" -t tmpfs -o mode=1777 tmpfs
  fresh_root=$copy
}

# mount_in TARGET MOUNT-ARGUMENTS...: a mount that cleanup_fresh_roots undoes,
# private, so that nothing mounted below it reaches the host.
mount_in() {
  local target=$1
  shift
  mount "$@" "$target"
  fresh_root_mounts+=("$target")
  mount --make-private "$target"
}

# link_debs FROM TO: hard links (copies, across file systems) of the .deb
# files in FROM that TO lacks.
link_debs() {
  find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber --link -t "$2" {} + 2>/dev/null ||
    find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber -t "$2" {} +
}

# in_fresh_root ROOT USER COMMAND...: COMMAND in ROOT as USER (root or a
# user of the root), with the environment of a new login and no other, and
# without a terminal, as CI has none.
in_fresh_root() {
  local root=$1 user=$2
  shift 2
  local home=/root path=$root_path userspec=()
  if [ "$user" != root ]; then
    home=/home/$user path=$user_path userspec=(--userspec="$user:$user")
  fi
  setsid --wait chroot "${userspec[@]}" "$root" /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" PATH="$path" \
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "$@"
}

# The processes whose root is ROOT, one id a line.
processes_in() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" != "$1" ] || echo "${process#/proc/}"
  done
}

# Ends what still runs in ROOT, so that it can be unmounted.
stop_processes_in() {
  local root=$1 pids tries
  for tries in {1..50}; do
    mapfile -t pids < <(processes_in "$root")
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -KILL "${pids[@]}" 2>/dev/null
    sleep 0.1
  done
  echo "still running in $root: ${pids[*]}" >&2
}

# Goes on past a step that fails, to undo all it can; run from the exit
# trap, and after each use.
cleanup_fresh_roots() {
  local - root index
  set +e
  for root in "${fresh_roots[@]}"; do stop_processes_in "$root"; done
  for ((index = ${#fresh_root_mounts[@]} - 1; index >= 0; index--)); do
    umount "${fresh_root_mounts[index]}" 2>/dev/null || umount --lazy "${fresh_root_mounts[index]}"
  done
  fresh_root_mounts=()
  for root in "${fresh_roots[@]}"; do
    link_debs "$root/var/cache/apt/archives" "$host_debs"
    if findmnt --list --noheadings --output TARGET | grep -q "^$root/"; then
      echo "still mounted in $root: leaving it" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  done
  fresh_roots=()
}
